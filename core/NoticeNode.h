#pragma once
// A notice badge: the marker on a home button or card that shows while at least one of its keys is raised.
// It registers with GameNotice when its object is first created active and stays registered while hidden, so a
// later notification can show it again; it leaves when destroyed.

#include "engine/core/Component.h"

#include <string>
#include <vector>

class NoticeNode : public engine::Behaviour {
public:
    // The keys this badge shows ("Shop", "Forge", "Equip0" ...), set in its template.
    std::vector<std::string> listKeyNode;
    // The last state received for each key, same length as listKeyNode; all false at creation.
    std::vector<bool> keyNodeState;

    // Record `state` for every entry equal to `keyNode` (exact, case-sensitive), then show the badge's object
    // exactly when any entry is raised. A key the badge does not list still re-applies its state.
    void Notify(const std::string& keyNode, bool state);
    // The same; the count is passed on by the notifier and not used.
    void Notify(const std::string& keyNode, bool state, int count);

protected:
    void Awake() override;
    void OnDestroy() override;
};
