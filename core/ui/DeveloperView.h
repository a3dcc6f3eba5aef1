#pragma once
// The developer view: one screen opened over the home background with sample contents, for checking screens by
// eye in headless screenshots ("--open-screen NAME"). It is a test harness, not a player feature. Each subsystem
// adds its screens by name; the foundation adds its own dialogs.

#include <functional>
#include <string>
#include <vector>

class DeveloperView {
public:
    // `open` shows the screen with sample contents; a second entry of a name replaces the first.
    static void Add(const std::string& name, std::function<void()> open);
    [[nodiscard]] static std::vector<std::string> Names();
    // The entry of `name` (empty when there is none), so a later subsystem can wrap it.
    [[nodiscard]] static std::function<void()> Entry(const std::string& name);
    static void Clear();

    // Runs the entry of `name`; false when there is none.
    static bool Open(const std::string& name);
};

// Opens the named screen over the home background once start-up's first frame has run: the screens start-up opened
// are closed and the after-splash step does not run. False, with the known names logged, for an unknown name.
bool OpenScreenForDeveloperView(const std::string& name);
