// Object templates with every component type of the engine and the foundation registered: a template either
// builds or throws TemplateError naming the file and the member.

#include "core/CoreComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/setup/EngineSetup.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::EngineSetup::RegisterComponents();
    RegisterCoreComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        (void)engine::Templates::Add("Fuzz/Input", json);
    } catch (const engine::TemplateError& error) {
        fuzz::Expect(std::string(error.what()).starts_with("Templates/Fuzz/Input.json"));
    }
    engine::Templates::Clear();
    return 0;
}
