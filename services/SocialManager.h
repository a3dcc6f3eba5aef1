#pragma once
// Starts the social SDK and reports the app's activation to it: when created, and again on a resume while the SDK
// is not initialised yet. Log-in and log-out serve controls bound to them; nothing else calls them.

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class SocialManager : public engine::Behaviour {
public:
    std::function<void()> onLoggedIn;
    std::function<void()> onLoggedOut;

    static inline const std::vector<std::string> readPermissions{"user_friends", "public_profile"};

    void Init();
    [[nodiscard]] bool IsLoggedIn() const;
    void Login();
    void Logout();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
};
