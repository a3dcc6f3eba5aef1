/*
 * Checks keyframe curves: evaluation between, on and outside the keys, the order of keys added one
 * by one, and reading a curve from template data. Between two keys the value follows a cubic
 * Hermite curve through their values and slopes; outside the keys the end value holds. The last
 * test registers a component with a curve field, builds templates from JSON and evaluates the
 * curves of the instantiated clones.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// One row of the evaluation table; the name is printed when the row fails.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluationTable) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    // Jump height: up with slope 4, flat top, down with slope -4 (a parabola through the keys).
    const AnimationCurve jump({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    // Keys are time, value, slope in, slope out. For the jump at 0.25, halfway through a segment
    // 0.5 long, the values give 0.5 * 0 + 0.5 * 1 and the slopes add 0.125 * 0.5 * 4 = 0.25,
    // together 0.75. The line rises by 2 per unit from 2, so it is 3 at 0.5.
    const CurveCase cases[] = {
        {"ease start", ease, 0.0f, 0.0f},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease quarter is slow", ease, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {"ease end", ease, 1.0f, 1.0f},
        {"clamped before", ease, -3.0f, 0.0f},
        {"clamped after", ease, 7.0f, 1.0f},
        {"linear middle", line, 1.0f, 4.0f},
        {"linear quarter", line, 0.5f, 3.0f},
        {"jump quarter", jump, 0.25f, 0.75f},
        {"jump top", jump, 0.5f, 1.0f},
        {"jump three quarters", jump, 0.75f, 0.75f},
        {"constant", AnimationCurve::Constant(0, 1, 5), 0.3f, 5.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
        {"one key", AnimationCurve({{1, 3, 0, 0}}), 0.0f, 3.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, KeysStaySortedAndPlainKeysAreLinear) {
    AnimationCurve curve;
    curve.AddKey(1, 10);
    // Added after the key at time 1 but belongs before it; the check of keys()[1] shows the
    // sorting.
    curve.AddKey(0, 0);
    curve.AddKey(2, 0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 10);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 5.0f, 1e-5f);
    curve.AddKey(1, 4);  // replaces the key at that time
    EXPECT_EQ(curve.length(), 3);
    EXPECT_NEAR(curve.Evaluate(1.0f), 4.0f, 1e-5f);
}

// A component with a curve field, as game templates carry them.
class Jumper : public Behaviour {
public:
    AnimationCurve curve;
};

TEST(AnimationCurve, ReadFromTemplatesAndCloned) {
    Time::Reset();
    Scene scene;
    ComponentRegistry::Register<Jumper>("TestJumper").Field("curve", &Jumper::curve);
    const GameObject& plain = Templates::Add(
        "Test/Jumper", nlohmann::json::parse(
                           R"({"name":"J","components":[{"type":"TestJumper","curve":[[0,0],[0.5,2,0,0],[1,0]]}]})"));
    const GameObject& preset = Templates::Add(
        "Test/Eased",
        nlohmann::json::parse(
            R"({"name":"E","components":[{"type":"TestJumper","curve":{"preset":"EaseInOut","from":[0,0],"to":[1,1]}}]})"));
    GameObject& a = scene.Instantiate(plain);
    const AnimationCurve& curve = a.GetComponent<Jumper>()->curve;
    ASSERT_EQ(curve.length(), 3);
    // The first key gives no slopes and takes that of the straight line to the next, 2 / 0.5 = 4.
    // Halfway, the values give 1 and the slope adds 0.125 * 0.5 * 4 = 0.25.
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.25f, 1e-5f);  // Hermite between slope 4 at 0 and flat at 0.5
    EXPECT_EQ(scene.Instantiate(preset).GetComponent<Jumper>()->curve, AnimationCurve::EaseInOut(0, 0, 1, 1));

    // Three different faults: times that run backwards, a key with a time but no value, and an
    // unknown preset name.
    for (const char* bad : {R"([[1,0],[0,1]])", R"([[0]])", R"({"preset":"Bouncy","from":[0,0],"to":[1,1]})"}) {
        const auto json = nlohmann::json::parse(R"({"name":"B","components":[{"type":"TestJumper","curve":)" +
                                                std::string(bad) + "}]}");
        EXPECT_THROW(Templates::Add("Test/Bad", json), TemplateError) << bad;
    }
    // Templates are kept outside the scene, so they are removed here and do not carry over into
    // other tests.
    Templates::Clear();
}

}  // namespace
}  // namespace engine
