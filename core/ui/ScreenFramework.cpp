/*
 * Assembles the common part of the game scene and connects it to the start-up code. Registration
 * comes first: it records the component types, hands over the scene builder and fills the hooks
 * with functions that look up their targets only when called, since no scene exists yet. The
 * builder later creates the cameras, the UI root, the popup manager and the dialogs, which those
 * functions then find through the PopupManager.
 */
#include "core/ui/ScreenFramework.h"

#include "core/AudioManager.h"
#include "core/GameHooks.h"
#include "core/GameMaster.h"
#include "core/GameScene.h"
#include "core/LanguageKey.h"
#include "core/StartupHooks.h"
#include "core/ui/ConfirmUIPopup.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ExpandableUICtrl.h"
#include "core/ui/ItemLabel.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/PopupManager.h"
#include "core/ui/SafeArea.h"
#include "core/ui/SlotGroup.h"
#include "core/ui/SplashUIScreen.h"
#include "core/ui/TabUICtrl.h"
#include "core/ui/TabUIMain.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIImageCutout.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UISkew.h"
#include "core/ui/UISlider.h"
#include "core/ui/UISliderFading.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistration.h"

namespace {

void BuildCameras(engine::Scene& scene) {
    // The world camera looks straight down with +z up the screen; the run's camera rig moves it.
    engine::GameObject& world = scene.CreateGameObject("Main Camera");
    world.SetTag("MainCamera");
    world.transform().SetPosition({0, 20, 0});
    // Turned 90 degrees about x at a height of 20, the camera faces the ground plane.
    world.transform().SetEulerAngles({90, 0, 0});
    world.AddComponent<engine::Camera>().backgroundColor = UIStyle::sky;

    // The UI camera draws after the world; the screen canvases lie over both.
    engine::GameObject& ui = scene.CreateGameObject("UI Camera");
    ui.SetTag("NGUICamera");
    auto& camera = ui.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The higher depth puts this camera after the world camera, whose depth is left at its
    // default.
    camera.depth = 1;
    // Clears depth only, so the world image already drawn stays visible beneath.
    camera.clearFlags = engine::CameraClearFlags::Depth;
    // Restricts this camera to objects on the UI layer.
    camera.cullingMask = engine::Layers::Bit(engine::Layers::NameToLayer("UI"));
}

void BuildPopupManager(engine::Scene& scene, engine::Transform& popups) {
    engine::Image& blocker = UIFactory::Panel("BlockRaycastPanel", popups, Placement::Fill(), UIStyle::backdrop);
    // Hidden until a blocking screen opens; otherwise it would cover the layer from the start.
    blocker.gameObject().SetActive(false);
    // The panel is handed over here because the manager's Start reads it to attach the tap
    // handler.
    scene.CreateGameObject("PopupManager").AddComponent<PopupManager>().blockRaycastPanel = &blocker.gameObject();
}

void AddDeveloperEntries() {
    // Each entry looks its dialog up when it is chosen and does nothing if the scene has none, so
    // entries can be added before the scene is built.
    DeveloperView::Add("SplashUIScreen", [] {
        if (auto* splash = PopupManager::Get<SplashUIScreen>()) {
            // No action is passed, so this preview only runs the bar and closes.
            splash->Loading(nullptr);
            // Must follow Loading, which resets elapsed to 0. 1.8 of 3 seconds puts the bar at
            // 0.6, with 1.2 seconds left to run.
            splash->elapsed = 1.8f;  // the bar a little past half
        }
    });
    DeveloperView::Add("ConfirmUIPopup", [] {
        if (auto* confirm = PopupManager::Get<ConfirmUIPopup>()) confirm->InitUI(5000, nullptr);
    });
    DeveloperView::Add("NoticeUIPopup", [] {
        if (auto* notice = PopupManager::Get<NoticeUIPopup>()) {
            // Two empty actions are passed rather than null ones, so the preview shows the form
            // that has to be answered.
            notice->InitUI(
                std::string("label_notice"_key), std::string("notice_resume_previous_progress"_key), [] {}, [] {});
        }
    });
    DeveloperView::Add("MessageUIScreen", [] {
        if (auto* message = PopupManager::Get<MessageUIScreen>())
            message->InitUI(std::string("notice_not_enough_gem"_key));
    });
}

}  // namespace

void BuildScreenFramework(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    BuildCameras(scene);
    scene.CreateGameObject("GameMaster").AddComponent<GameMaster>();

    // Must precede the Layer calls below, whose results are dereferenced at once.
    UIRoot::Create();
    UIFactory::Backdrop("HomeBackground", *UIRoot::Layer(UILayer::Home), UIStyle::sky, UIStyle::skyLow, 0.6f);
    // The blocker is created in the same layer as the confirm and notice dialogs; it is moved
    // under a screen's own object when one opens.
    BuildPopupManager(scene, *UIRoot::Layer(UILayer::Popups));
    ConfirmUIPopup::Create(*UIRoot::Layer(UILayer::Popups));
    NoticeUIPopup::Create(*UIRoot::Layer(UILayer::Popups));
    // Message and splash go to the Top layer, apart from the dialogs in Popups.
    MessageUIScreen::Create(*UIRoot::Layer(UILayer::Top));
    SplashUIScreen::Create(*UIRoot::Layer(UILayer::Top));
}

void RegisterScreenFramework() {
    RegisterCoreUIComponents();
    AddSceneBuilder(BuildScreenFramework);
    // The splash is searched for when start-up asks for it, not now, because the scene is built
    // after registration.
    StartupHooks::SetSplash([](std::function<void()> afterSplash) {
        if (SplashUIScreen* splash = PopupManager::Get<SplashUIScreen>()) {
            splash->Loading(std::move(afterSplash));
            return;
        }
        // Without a splash the step still has to run, or start-up would stop here; the error only
        // records the missing screen.
        engine::Debug::LogError("start-up: the scene has no splash screen; the after-splash step runs at once");
        if (afterSplash) afterSplash();
    });
    StartupHooks::SetOfflineSeconds(&GameMaster::GetTotalOfflineTime);
    // Instance is called for each sound, so registering the hook does not touch the audio manager.
    GameHooks::playSound = [](const std::string& id) { AudioManager::Instance().PlaySound(id); };
    AddDeveloperEntries();
}

void RegisterCoreUIComponents() {
    using engine::ComponentRegistry;
    // The engine's own components are registered ahead of the widgets, which name Button, Slider
    // and Image as their bases.
    engine::RegisterUIComponents();
    engine::RegisterAnimationComponents();
    // The listener list is not among the fields; listeners are added in code.
    ComponentRegistry::Register<UIButton>("UIButton").Base<engine::Button>().Field("soundName", &UIButton::soundName);
    ComponentRegistry::Register<UISlider>("UISlider").Base<engine::Slider>();
    ComponentRegistry::Register<UISliderFading>("UISliderFading");
    ComponentRegistry::Register<UISkew>("UISkew")
        .Field("skewMode", &UISkew::skewMode)
        .Field("upperLeftOffset", &UISkew::upperLeftOffset)
        .Field("upperRightOffset", &UISkew::upperRightOffset)
        .Field("lowerLeftOffset", &UISkew::lowerLeftOffset)
        .Field("lowerRightOffset", &UISkew::lowerRightOffset);
    ComponentRegistry::Register<UIImageCutout>("UIImageCutout").Base<engine::Image>();
    // No fields are listed: Awake collects the symbols and the slot height from the object's
    // children and size.
    ComponentRegistry::Register<SlotGroup>("SlotGroup");
    // The callback is not listed; the tab group supplies it through Init.
    ComponentRegistry::Register<TabUICtrl>("TabUICtrl")
        .Field("content", &TabUICtrl::content)
        .Field("panelDisable", &TabUICtrl::panelDisable)
        .Field("animComponent", &TabUICtrl::animComponent);
    // The tab list and its initialized flag are not listed; the group collects its tabs when first
    // enabled or asked for content.
    ComponentRegistry::Register<TabUIMain>("TabUIMain");
    ComponentRegistry::Register<ExpandableUICtrl>("ExpandableUICtrl")
        .Field("expandOnEnable", &ExpandableUICtrl::expandOnEnable)
        .Field("updateDuration", &ExpandableUICtrl::updateDuration)
        .Field("buttonExpand", &ExpandableUICtrl::buttonExpand)
        .Field("buttonPanelUI", &ExpandableUICtrl::buttonPanelUI)
        .Field("arrow", &ExpandableUICtrl::arrow)
        .Field("content", &ExpandableUICtrl::content);
    ComponentRegistry::Register<SafeArea>("SafeArea");
    ComponentRegistry::Register<ItemLabel>("ItemLabel");
    // Lists the settings common to all screens under the base class.
    ComponentRegistry::Register<PopupBehaviour>("PopupBehaviour")
        .Field("blockOnEnable", &PopupBehaviour::blockOnEnable)
        .Field("internalClose", &PopupBehaviour::internalClose)
        .Field("popup", &PopupBehaviour::popup);
}
