#include "core/Trie.h"

#include "core/FatalError.h"
#include "platform/File.h"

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
        return ReadResult::Damaged;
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
        return ReadResult::Damaged;
    }
    const std::vector<uint8_t> nodeData = ReadExactly(file, size_t(nodeBytes));
    if (nodeData.size() < nodeBytes) {
        return ReadResult::Damaged;
    }
    std::vector<TrieNode> nodes(header.nodeCount);
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i] =
            DecodeTrieNode(std::span(nodeData).subspan(i * kTrieNodeSize).first<kTrieNodeSize>());
    }
    if (!LinksInside(nodes)) {
        return ReadResult::Damaged;
    }
    m_nodes = std::move(nodes);
    m_entryCount = header.entryCount;
    return ReadResult::Loaded;
}

bool CTrie::Load(const char* path) {
    const ReadResult result = Read(path);
    if (result == ReadResult::WrongVersion) {
        FatalError("trie file version numbers are incompatible");
    }
    return result == ReadResult::Loaded;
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
    // Walked with a stack of its own: a valid path may be thousands of nodes
    // deep. Links are only range-checked at load, so a damaged file could
    // share or loop nodes: each is entered once.
    struct Pending {
        uint16_t child;
        uint16_t remaining;
    };
    std::vector<Pending> stack{{m_nodes[0].firstChild, m_nodes[0].childCount}};
    std::vector<bool> entered(m_nodes.size());
    std::string path; // one character per stack level below the root's
    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.remaining == 0 || top.child == 0 || entered[top.child]) {
            stack.pop_back();
            if (!path.empty()) {
                path.pop_back();
            }
            continue;
        }
        const TrieNode& node = m_nodes[top.child];
        entered[top.child] = true;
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
