/*
 * Collects the areas drawn in a frame, merging those that touch, and copies them back from the
 * source surface. The head is the vector's back, hence the reverse walks.
 */
#include "GSI/DirtyList.h"

#include "GSI/dd/DDSurface.h"

#include <algorithm>

namespace {

bool Touches(const GSI_DirtyRect& node, const GSI_DirtyRect& rect) {
    // Strict comparisons make a shared edge count: a node ending at 10 touches a rectangle
    // starting at 10.
    return !(node.right < rect.left || rect.right < node.left || node.bottom < rect.top ||
             rect.bottom < node.top);
}

} // namespace

void GSI_CDirtyList::AddRect(const GSI_DirtyRect& rect) {
    for (auto node = m_nodes.rbegin(); node != m_nodes.rend(); ++node) {
        if (Touches(*node, rect)) {
            // The union may now overlap other nodes; Restore then copies the shared pixels twice.
            node->left = std::min(node->left, rect.left);
            node->top = std::min(node->top, rect.top);
            node->right = std::max(node->right, rect.right);
            node->bottom = std::max(node->bottom, rect.bottom);
            return;
        }
    }
    m_nodes.push_back(rect);
}

void GSI_CDirtyList::Restore() const {
    if (m_source == nullptr || m_destination == nullptr) {
        return;
    }
    for (auto node = m_nodes.rbegin(); node != m_nodes.rend(); ++node) {
        const platform::Rect area = node->ToRect();
        GSI_DDBlt(*m_destination, &area, m_source, &area, GSI_DDBltOp::Copy);
    }
}
