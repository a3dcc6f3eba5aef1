/*
 * Keeps one flag per listed key and keeps the badge's object active while any flag is set, fed by
 * notifications from Awake until OnDestroy.
 */
#include "core/NoticeNode.h"

#include "core/GameNotice.h"
#include "engine/core/GameObject.h"

#include <algorithm>

void NoticeNode::Awake() {
    // Sized before subscribing, because Notify ignores keys that have no slot here.
    keyNodeState.assign(listKeyNode.size(), false);
    GameNotice::Subscribe(*this);
}

void NoticeNode::OnDestroy() { GameNotice::Unsubscribe(*this); }

void NoticeNode::Notify(const std::string& keyNode, bool state) {
    for (std::size_t i = 0; i < listKeyNode.size() && i < keyNodeState.size(); ++i) {
        if (listKeyNode[i] == keyNode) keyNodeState[i] = state;
    }
    const bool raised = std::find(keyNodeState.begin(), keyNodeState.end(), true) != keyNodeState.end();
    gameObject().SetActive(raised);
}

void NoticeNode::Notify(const std::string& keyNode, bool state, int /*count*/) { Notify(keyNode, state); }
