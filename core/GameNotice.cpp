/*
 * Passes notices to badges through a list of references that do not keep the badges alive.
 * Subscribe and Unsubscribe clear out destroyed entries as they go, and Notify walks a copy of the
 * list.
 */
#include "core/GameNotice.h"

#include "core/NoticeNode.h"

#include <algorithm>

namespace {
void DropDead(std::vector<engine::Ref<NoticeNode>>& nodes) {
    std::erase_if(nodes, [](const engine::Ref<NoticeNode>& node) { return !node.IsAlive(); });
}
}  // namespace

void GameNotice::Subscribe(NoticeNode& node) {
    DropDead(listNodeNotice);
    // A second entry would make the badge handle each notice twice.
    if (std::find(listNodeNotice.begin(), listNodeNotice.end(), &node) != listNodeNotice.end()) return;
    listNodeNotice.emplace_back(&node);
}

void GameNotice::Unsubscribe(NoticeNode& node) {
    std::erase_if(listNodeNotice,
                  [&](const engine::Ref<NoticeNode>& entry) { return !entry.IsAlive() || entry.Get() == &node; });
}

void GameNotice::Notify(const std::string& keyNode, bool state, int count) {
    // a snapshot: showing one badge may create (and register) others
    const std::vector<engine::Ref<NoticeNode>> nodes = listNodeNotice;
    for (const auto& entry : nodes) {
        // Checked at each step, since handling a notice in one badge may destroy another that is
        // still in the copy.
        if (NoticeNode* node = entry.Get()) node->Notify(keyNode, state, count);
    }
}

void GameNotice::Notify(const std::string& keyNode, bool state) { Notify(keyNode, state, 0); }

std::size_t GameNotice::SubscriberCount() {
    DropDead(listNodeNotice);
    return listNodeNotice.size();
}
