// The trie triegen builds: node layout, ordering, duplicates and the limit
// of the 16-bit links.
#include "TrieBuilder.h"

#include "core/TrieFormat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A serialized trie taken apart again, so the tests can check stored fields and links by node
// index.
struct Decoded {
    TrieHeader header;
    std::vector<TrieNode> nodes;
};

// Inserts the paths in the order given, serializes and decodes. Nodes are read until the bytes run
// out, not up to the header's count, so a test that checks nodeCount compares two independent
// figures. A trie that Serialize refuses makes value() throw.
Decoded Build(std::initializer_list<std::string_view> paths) {
    TrieBuilder builder;
    for (const std::string_view path : paths) {
        builder.Insert(path);
    }
    const std::vector<uint8_t> bytes = builder.Serialize().value();
    const std::span in(bytes);
    Decoded decoded{DecodeTrieHeader(in.first<kTrieHeaderSize>()), {}};
    for (size_t at = kTrieHeaderSize; at < bytes.size(); at += kTrieNodeSize) {
        decoded.nodes.push_back(DecodeTrieNode(in.subspan(at).first<kTrieNodeSize>()));
    }
    return decoded;
}

// The size check returns early, so the loop never indexes past a shorter list. Fields are compared
// one by one to make a failure name both the node and the field.
void ExpectNodes(const std::vector<TrieNode>& actual, const std::vector<TrieNode>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].character, expected[i].character) << "node " << i;
        EXPECT_EQ(actual[i].firstChild, expected[i].firstChild) << "node " << i;
        EXPECT_EQ(actual[i].nextSibling, expected[i].nextSibling) << "node " << i;
        EXPECT_EQ(actual[i].childCount, expected[i].childCount) << "node " << i;
        EXPECT_EQ(actual[i].terminal, expected[i].terminal) << "node " << i;
    }
}

// Seven characters and the root '*' make 8 nodes. Each row is first child, next sibling, child
// count, character and terminal flag. A link of 0 means none, which is unambiguous because the
// root is nobody's child.
TEST(TrieBuilder, OnePathIsAChainOfNodes) {
    const Decoded trie = Build({"a\\b.png"});
    EXPECT_EQ(trie.header.version, 1u);
    EXPECT_EQ(trie.header.nodeCount, 8u);
    EXPECT_EQ(trie.header.entryCount, 1u);
    ExpectNodes(trie.nodes, {{1, 0, 1, '*', 0},
                             {2, 0, 1, 'a', 0},
                             {3, 0, 1, '\\', 0},
                             {4, 0, 1, 'b', 0},
                             {5, 0, 1, '.', 0},
                             {6, 0, 1, 'p', 0},
                             {7, 0, 1, 'n', 0},
                             {0, 0, 0, 'g', 1}});
}

// The root, "a" and "\" are shared and each file adds five nodes: 1 + 2 + 5 + 5 = 13. The whole
// subtree of 'b' takes indices 3 to 7, so its sibling link is 8, where 'c' starts.
TEST(TrieBuilder, SiblingsFollowEachOthersSubtreesInOrder) {
    const std::vector<TrieNode> expected{
        {1, 0, 1, '*', 0}, {2, 0, 1, 'a', 0},  {3, 0, 2, '\\', 0}, {4, 8, 1, 'b', 0},
        {5, 0, 1, '.', 0}, {6, 0, 1, 'p', 0},  {7, 0, 1, 'n', 0},  {0, 0, 0, 'g', 1},
        {9, 0, 1, 'c', 0}, {10, 0, 1, '.', 0}, {11, 0, 1, 'p', 0}, {12, 0, 1, 'n', 0},
        {0, 0, 0, 'g', 1},
    };
    // The second trie gets its paths in the opposite order and partly in capitals, and must still
    // give the same nodes.
    for (const auto& trie : {Build({"a\\b.png", "a\\c.png"}), Build({"A\\C.PNG", "a\\b.png"})}) {
        EXPECT_EQ(trie.header.nodeCount, 13u);
        EXPECT_EQ(trie.header.entryCount, 2u);
        ExpectNodes(trie.nodes, expected);
    }
}

TEST(TrieBuilder, StoresAPathOnceWhateverItsCase) {
    const Decoded trie = Build({"A\\B.PNG", "a\\b.png", "a\\B.png"});
    EXPECT_EQ(trie.header.entryCount, 1u);
    EXPECT_EQ(trie.header.nodeCount, 8u);
}

// As a signed byte 0xE9 is -23, so it comes before '_' (95), 'a' (97) and 'z' (122); unsigned it
// would come last. The "A" also shows that case is folded before sorting, since a capital (65)
// would stand ahead of '_'.
TEST(TrieBuilder, OrdersChildrenAsSignedBytes) {
    const Decoded trie = Build({"z", "\xE9", "A", "_"});
    std::string order;
    // Walks the root's children in stored order by their sibling links, until the 0 that ends the
    // list.
    for (uint16_t child = trie.nodes[0].firstChild; child != 0;
         child = trie.nodes[child].nextSibling) {
        order += trie.nodes[child].character;
    }
    EXPECT_EQ(order, "\xE9_az");
}

// One path of n equal characters makes a chain of n + 1 nodes with the root, so the two cases land
// exactly on the limit and one past it. Insert and NodeCount still work beyond the limit; it is
// Serialize that refuses, by returning no value.
TEST(TrieBuilder, RefusesMoreNodesThanLinksCanReach) {
    const struct {
        size_t pathLength;
        bool written;
    } cases[] = {{kTrieMaxNodes - 1, true}, {kTrieMaxNodes, false}};
    for (const auto& c : cases) {
        TrieBuilder builder;
        builder.Insert(std::string(c.pathLength, 'x'));
        EXPECT_EQ(builder.NodeCount(), c.pathLength + 1);
        EXPECT_EQ(builder.Serialize().has_value(), c.written) << c.pathLength;
    }
}

} // namespace
