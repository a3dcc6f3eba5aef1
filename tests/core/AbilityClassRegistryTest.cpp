#include "core/AbilityClassRegistry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct TestAbility : Config::AbilityBase {
    int installs = 0;
    void Install(EntityBase& /*owner*/) override { ++installs; }
};

TEST(AbilityClassRegistry, CreatesRegisteredClassesByName) {
    AbilityClassRegistry::Clear();
    EXPECT_EQ(AbilityClassRegistry::Create("Blaze"), nullptr);
    AbilityClassRegistry::Register("Blaze", [] { return std::make_unique<TestAbility>(); });
    EXPECT_TRUE(AbilityClassRegistry::IsRegistered("Blaze"));
    // Lookup is case-sensitive.
    EXPECT_FALSE(AbilityClassRegistry::IsRegistered("blaze"));
    const auto ability = AbilityClassRegistry::Create("Blaze");
    ASSERT_NE(ability, nullptr);
    // The cast shows that the registered factory made the object.
    EXPECT_NE(dynamic_cast<TestAbility*>(ability.get()), nullptr);
    EXPECT_EQ(AbilityClassRegistry::RegisteredNames(), std::vector<std::string>{"Blaze"});
    AbilityClassRegistry::Clear();
}

TEST(AbilityClassRegistry, CatalogueHasEveryDesignedClassOnce) {
    const auto names = AbilityClassRegistry::CatalogueNames();
    const std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(names.size(), 91u);
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_TRUE(unique.count("RandomlyBurnEnemies4"));
    EXPECT_TRUE(unique.count("ShieldGuard"));
}

}  // namespace
