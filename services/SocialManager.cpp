/*
 * Passes log-in, log-out and app activation to the installed social back-end. No log-in state is
 * kept here; the SDK is asked before either callback fires.
 */
#include "services/SocialManager.h"

#include "engine/core/Debug.h"
#include "engine/services/ServiceBackends.h"
#include "engine/services/SocialSdk.h"

namespace {
engine::SocialSdk& Sdk() { return engine::ServiceBackends::Social(); }
}  // namespace

void SocialManager::Awake() { Init(); }

void SocialManager::OnApplicationPause(bool paused) {
    if (!paused && !Sdk().IsInitialized()) Init();
}

void SocialManager::Init() {
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
        return;
    }
    // Captures nothing, so a late answer does not need this component alive.
    Sdk().Init([] { engine::ServiceBackends::Social().ActivateApp(); });
}

bool SocialManager::IsLoggedIn() const { return Sdk().IsLoggedIn(); }

void SocialManager::Login() {
    if (Sdk().IsLoggedIn()) return;
    const engine::Ref<SocialManager> self(this);
    Sdk().LogInWithReadPermissions(readPermissions, [self](const engine::SocialLoginResult& result) {
        if (!result.error.empty()) engine::Debug::LogWarning("social: log-in failed: " + result.error);
        // Null if the component was destroyed before the answer came.
        SocialManager* manager = self.Get();
        if (!manager || !Sdk().IsLoggedIn()) return;
        // A copy is called, so the handler may replace onLoggedIn while running.
        if (const auto loggedIn = manager->onLoggedIn) loggedIn();
    });
}

void SocialManager::Logout() {
    if (!Sdk().IsLoggedIn()) return;
    Sdk().LogOut();
    if (const auto loggedOut = onLoggedOut) loggedOut();
}
