#pragma once
// The social SDK: initialisation, the app-activation event, log-in with read permissions and log-out.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty when the log-in went through
};

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs on the main thread once the SDK is initialised.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;

    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
};

}  // namespace engine
