#include "core/Trie.h"

#include "core/DataPath.h"
#include "core/FatalError.h"
#include "platform/File.h"
#include "platform/Trace.h"

#include <algorithm>

namespace {

std::vector<uint8_t> ReadExactly(platform::File& file, size_t size) {
    std::vector<uint8_t> bytes(size);
    const std::optional<size_t> got = file.Read(bytes.data(), size);
    bytes.resize(got.value_or(0));
    return bytes;
}

bool LinksInside(const std::vector<TrieNode>& nodes) {
    return std::all_of(nodes.begin(), nodes.end(), [&](const TrieNode& node) {
        return node.firstChild < nodes.size() && node.nextSibling < nodes.size();
    });
}

// A character a stored path can hold: no control character, no upper-case
// ASCII letter (paths are stored lower-cased), no '/' (stored as '\\'), and
// '\\' only between two names. Bytes above ASCII are left to the names.
bool IsPathCharacter(char c, char before, bool terminal) {
    constexpr char kDelete = 0x7F;
    if (static_cast<uint8_t>(c) < 0x20 || c == kDelete || (c >= 'A' && c <= 'Z') || c == '/') {
        return false;
    }
    return c != kTrieSeparator || (before != kTrieSeparator && !terminal);
}

// Whether the nodes form the one tree the builder writes: every node reached
// once, in pre-order, children in ascending order, each leaf a stored path,
// no path longer than a data path can be, every character one a path can
// hold. Anything else is damage that could send files to the wrong folder.
bool FormsTree(const std::vector<TrieNode>& nodes) {
    struct Level {
        uint16_t next;      // the sibling to enter at this depth
        uint16_t remaining; // siblings still to enter
        bool first;
        char previous;
        char parent; // the character before this depth's; a separator at the root
    };
    const TrieNode& root = nodes[0];
    if (root.nextSibling != 0 || (root.childCount == 0) != (root.firstChild == 0)) {
        return false;
    }
    std::vector<Level> levels;
    if (root.childCount > 0) {
        levels.push_back({root.firstChild, root.childCount, true, 0, kTrieSeparator});
    }
    size_t expected = 1;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.remaining == 0) {
            levels.pop_back();
            continue;
        }
        const uint16_t index = level.next;
        if (index != expected) {
            return false;
        }
        ++expected;
        const TrieNode& node = nodes[index];
        if ((!level.first && !TrieCharacterBefore(level.previous, node.character)) ||
            !IsPathCharacter(node.character, level.parent, node.terminal != 0)) {
            return false;
        }
        level.first = false;
        level.previous = node.character;
        --level.remaining;
        if ((level.remaining == 0) != (node.nextSibling == 0) || node.terminal > 1) {
            return false;
        }
        level.next = node.nextSibling;
        if (node.childCount == 0) {
            if (node.firstChild != 0 || node.terminal == 0) {
                return false;
            }
            continue;
        }
        if (node.firstChild == 0 || levels.size() >= kMaxDataPath) {
            return false;
        }
        levels.push_back({node.firstChild, node.childCount, true, 0, node.character});
    }
    return expected == nodes.size();
}

constexpr const char* kReadProblems[] = {
    "is loaded",
    "cannot be opened",
    "is damaged: shorter than its header says",
    "is damaged: links outside its nodes",
    "is damaged: its nodes do not form a tree",
    "is damaged: holds another number of files than its header says",
    "trie file version numbers are incompatible",
};

} // namespace

CTrie::ReadResult CTrie::Read(const char* path) {
    Unload();
    platform::File file = platform::File::Open(path, platform::FileAccess::Read,
                                               platform::FileCreation::OpenExisting);
    if (!file.IsOpen()) {
        return ReadResult::Missing;
    }
    const std::vector<uint8_t> headerBytes = ReadExactly(file, kTrieHeaderSize);
    if (headerBytes.size() < kTrieHeaderSize) {
        return ReadResult::Short;
    }
    const TrieHeader header = DecodeTrieHeader(std::span(headerBytes).first<kTrieHeaderSize>());
    if (header.version != kTrieVersion) {
        return ReadResult::WrongVersion;
    }
    // The size is checked before anything is allocated for the nodes.
    const std::optional<uint64_t> fileSize = file.Size();
    const uint64_t nodeBytes = uint64_t(header.nodeCount) * kTrieNodeSize;
    if (header.nodeCount == 0 || header.nodeCount > kTrieMaxNodes || !fileSize ||
        *fileSize < kTrieHeaderSize + nodeBytes) {
        return ReadResult::Short;
    }
    const std::vector<uint8_t> nodeData = ReadExactly(file, size_t(nodeBytes));
    if (nodeData.size() < nodeBytes) {
        return ReadResult::Short;
    }
    std::vector<TrieNode> nodes(header.nodeCount);
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i] =
            DecodeTrieNode(std::span(nodeData).subspan(i * kTrieNodeSize).first<kTrieNodeSize>());
    }
    if (!LinksInside(nodes)) {
        return ReadResult::LinksOutside;
    }
    if (!FormsTree(nodes)) {
        return ReadResult::NotATree;
    }
    // A flipped terminal byte still forms a tree; the header's count of
    // stored paths tells it.
    const auto stored = std::count_if(nodes.begin(), nodes.end(),
                                      [](const TrieNode& node) { return node.terminal != 0; });
    if (uint64_t(stored) != header.entryCount) {
        return ReadResult::WrongCount;
    }
    m_nodes = std::move(nodes);
    m_entryCount = header.entryCount;
    return ReadResult::Loaded;
}

bool CTrie::Load(const char* path) {
    const ReadResult result = Read(path);
    if (result == ReadResult::WrongVersion) {
        FatalError("trie file version numbers are incompatible\n%s", path);
    }
    if (result != ReadResult::Loaded) {
        Trace("Trie %s %s; every data file is taken as installed", path, Problem(result));
    }
    return result == ReadResult::Loaded;
}

const char* CTrie::Problem(ReadResult result) {
    return kReadProblems[size_t(result)];
}

void CTrie::Unload() {
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_entryCount = 0;
}

bool CTrie::IsListed(std::string_view path) const {
    if (m_nodes.empty() || path.empty()) {
        return false;
    }
    const TrieNode* current = &m_nodes[0];
    for (const char c : path) {
        const char wanted = ToTrieCharacter(c);
        const TrieNode* match = nullptr;
        uint16_t child = current->firstChild;
        for (uint16_t i = 0; i < current->childCount && match == nullptr; ++i) {
            if (m_nodes[child].character == wanted) {
                match = &m_nodes[child];
            }
            child = m_nodes[child].nextSibling;
        }
        if (match == nullptr) {
            return false;
        }
        current = match;
    }
    return current->terminal != 0;
}

std::vector<std::string> CTrie::StoredPaths() const {
    std::vector<std::string> paths;
    if (m_nodes.empty()) {
        return paths;
    }
    // Walked with a stack of its own: a valid path may be hundreds of nodes
    // deep. The load checked the nodes form a tree.
    struct Pending {
        uint16_t child;
        uint16_t remaining;
    };
    std::vector<Pending> stack{{m_nodes[0].firstChild, m_nodes[0].childCount}};
    std::string path; // one character per stack level below the root's
    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.remaining == 0) {
            stack.pop_back();
            if (!path.empty()) {
                path.pop_back();
            }
            continue;
        }
        const TrieNode& node = m_nodes[top.child];
        --top.remaining;
        top.child = node.nextSibling;
        path.push_back(node.character);
        if (node.terminal != 0) {
            paths.push_back(path);
        }
        stack.push_back({node.firstChild, node.childCount});
    }
    return paths;
}
