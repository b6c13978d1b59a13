#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/AnimationCurve.h"

namespace eng {
namespace {

TEST(AnimationCurve, LinearKeysInterpolateInAStraightLine) {
  const AnimationCurve c = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
  const std::vector<std::pair<float, float>> cases = {{1.f, 10.f}, {1.5f, 12.5f}, {2.f, 15.f}, {2.9f, 19.5f}, {3.f, 20.f}};
  for (const auto& [t, v] : cases) EXPECT_NEAR(c.Evaluate(t), v, 1e-4f) << "t=" << t;
}

TEST(AnimationCurve, FlatKeysEaseInAndOut) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 8.f);
  // Flat tangents give the smoothstep 3s^2 - 2s^3 of the segment.
  const std::vector<std::pair<float, float>> cases = {
      {0.f, 0.f}, {0.5f, 8.f * 0.15625f}, {1.f, 4.f}, {1.5f, 8.f * 0.84375f}, {2.f, 8.f}};
  for (const auto& [t, v] : cases) EXPECT_NEAR(c.Evaluate(t), v, 1e-4f) << "t=" << t;
}

TEST(AnimationCurve, PassesThroughKeysWithTheirTangentsOnUnevenSpacing) {
  // Keys 0.5 s and 2 s apart: a slope must be scaled by each segment's length.
  const AnimationCurve c({Keyframe{0.f, 0.f, 0.f, 4.f}, Keyframe{0.5f, 1.f, -2.f, -2.f}, Keyframe{2.5f, 3.f, 1.f, 0.f}});
  const float h = 1e-3f;
  for (const Keyframe& k : c.Keys()) EXPECT_NEAR(c.Evaluate(k.Time), k.Value, 1e-5f);
  EXPECT_NEAR((c.Evaluate(0.f + h) - c.Evaluate(0.f)) / h, 4.f, 0.02f);     // out of the first key
  EXPECT_NEAR((c.Evaluate(0.5f) - c.Evaluate(0.5f - h)) / h, -2.f, 0.02f);  // into the second
  EXPECT_NEAR((c.Evaluate(0.5f + h) - c.Evaluate(0.5f)) / h, -2.f, 0.02f);  // out of it
  EXPECT_NEAR((c.Evaluate(2.5f) - c.Evaluate(2.5f - h)) / h, 1.f, 0.02f);   // into the last
}

TEST(AnimationCurve, OutsideTheKeysClampsOrWraps) {
  AnimationCurve c = AnimationCurve::Linear(1.f, 0.f, 3.f, 10.f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5.f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.001f), 10.f);
  EXPECT_FLOAT_EQ(c.Evaluate(1e9f), 10.f);
  c.SetPostWrap(CurveWrap::Loop);
  EXPECT_NEAR(c.Evaluate(3.5f), 2.5f, 1e-4f);
  c.SetPostWrap(CurveWrap::PingPong);
  EXPECT_NEAR(c.Evaluate(3.5f), 7.5f, 1e-4f);
  c.SetPreWrap(CurveWrap::Loop);
  EXPECT_NEAR(c.Evaluate(0.5f), 7.5f, 1e-4f);
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(1.f), 0.f);
  const AnimationCurve single({Keyframe{2.f, 7.f, 1.f, 1.f}});
  EXPECT_EQ(single.Evaluate(-1.f), 7.f);
  EXPECT_EQ(single.Evaluate(5.f), 7.f);
  // An infinite tangent holds the value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step({Keyframe{0.f, 1.f, 0.f, inf}, Keyframe{1.f, 5.f, inf, 0.f}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);
  // Keys given out of order are sorted; AddKey keeps the order.
  AnimationCurve unordered({Keyframe{1.f, 10.f, 10.f, 10.f}, Keyframe{0.f, 0.f, 10.f, 10.f}});
  EXPECT_NEAR(unordered.Evaluate(0.5f), 5.f, 1e-4f);
  EXPECT_EQ(unordered.AddKey(Keyframe{0.5f, 2.f, 0.f, 0.f}), 1u);
  EXPECT_NEAR(unordered.Evaluate(0.5f), 2.f, 1e-5f);
}

// --- Read from data ---------------------------------------------------------------------
struct NoReferences final : FieldReader {
  bool ResolveReference(const Value&, Object*&, std::string& error) override {
    error = "no references here";
    return false;
  }
};
struct NoWriterReferences final : FieldWriter {
  Value WriteReference(const Object*) override { return Value(); }
};

struct Zoom {
  AnimationCurve Curve;
  float Scale = 1.f;
  void Describe(Fields& f) {
    f.Field("curve", Curve);
    f.Field("scale", Scale);
  }
};

Value Key(double t, double v, double in, double out) {
  Value k = Value::MakeMap();
  k.Set("Time", t);
  k.Set("Value", v);
  k.Set("InTangent", in);
  k.Set("OutTangent", out);
  return k;
}

TEST(AnimationCurveFields, ReadsLongAndShortFormsThroughDescribe) {
  Value keys = Value::MakeArray();
  keys.Push(Key(0, 0, 0, 2));
  keys.Push(Value(Value::Array{Value(1.0), Value(2.0)}));  // [time, value], flat tangents
  Value curve = Value::MakeMap();
  curve.Set("Keys", keys);
  curve.Set("PostWrap", 1);
  Value data = Value::MakeMap();
  data.Set("curve", curve);

  Zoom z;
  NoReferences reader;
  ASSERT_TRUE(FieldTraits<Zoom>::Ops().Read(&z, data, reader)) << (reader.Errors().empty() ? "" : reader.Errors()[0].Message);
  ASSERT_EQ(z.Curve.KeyCount(), 2u);
  EXPECT_EQ(z.Curve.Keys()[0], (Keyframe{0.f, 0.f, 0.f, 2.f}));
  EXPECT_EQ(z.Curve.Keys()[1], (Keyframe{1.f, 2.f, 0.f, 0.f}));
  EXPECT_EQ(z.Curve.GetPostWrap(), CurveWrap::Loop);

  // Written back, it reads into an equal curve; a bare array of keys is a curve too.
  NoWriterReferences writer;
  const Value written = FieldTraits<AnimationCurve>::Ops().Write(&z.Curve, writer);
  AnimationCurve again;
  ASSERT_TRUE(FieldTraits<AnimationCurve>::Ops().Read(&again, written, reader));
  EXPECT_EQ(again, z.Curve);
  AnimationCurve bare;
  ASSERT_TRUE(FieldTraits<AnimationCurve>::Ops().Read(&bare, keys, reader));
  EXPECT_EQ(bare.Keys().size(), 2u);
  EXPECT_EQ(bare.GetPostWrap(), CurveWrap::Clamp);
}

TEST(AnimationCurveFields, MalformedCurvesNameThePathAndKeepTheOldValue) {
  struct Case {
    const char* name;
    Value data;
    std::string path;
  };
  auto wrap = [](Value curve) {
    Value m = Value::MakeMap();
    m.Set("curve", std::move(curve));
    return m;
  };
  Value outOfOrder = Value::MakeArray();
  outOfOrder.Push(Key(1, 0, 0, 0));
  outOfOrder.Push(Key(0.5, 1, 0, 0));
  Value badKey = Value::MakeArray();
  Value k = Key(0, 0, 0, 0);
  k.Set("weight", 1);
  badKey.Push(k);
  Value shortKey = Value::MakeArray();
  shortKey.Push(Value(Value::Array{Value(1.0), Value(2.0), Value(3.0)}));
  Value badWrap = Value::MakeMap();
  badWrap.Set("PreWrap", 7);
  const std::vector<Case> cases = {
      {"keys out of order", wrap(outOfOrder), "curve[1]"}, {"unknown key field", wrap(badKey), "curve[0].weight"},
      {"three numbers", wrap(shortKey), "curve[0]"},       {"wrap out of range", wrap(badWrap), "curve.PreWrap"},
      {"not a curve", wrap(Value("fast")), "curve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zoom z;
    z.Curve = AnimationCurve::Linear(0.f, 1.f, 1.f, 2.f);
    const AnimationCurve before = z.Curve;
    NoReferences reader;
    EXPECT_FALSE(FieldTraits<Zoom>::Ops().Read(&z, c.data, reader));
    ASSERT_EQ(reader.Errors().size(), 1u);
    EXPECT_EQ(reader.Errors()[0].Path, c.path) << reader.Errors()[0].Message;
    EXPECT_EQ(z.Curve, before);
  }
}

}  // namespace
}  // namespace eng
