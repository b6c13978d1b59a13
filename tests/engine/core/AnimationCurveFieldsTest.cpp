/*
 * Reads and writes animation curves as authored data through FieldTraits, with no scene or files
 * involved. Zoom holds a curve as a named field, so the tests go through Describe and error paths
 * start with the field's name. One test reads both key forms, writes the curve and reads it again;
 * the other feeds malformed data and expects one error at an exact path and an unchanged curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/MathFields.h"
#include "engine/math/AnimationCurve.h"

// The authored form of a curve, read and written through the described fields.
namespace eng {
namespace {

// The reader base needs an answer for references. A curve has none, so this one refuses, and an
// unexpected lookup would show up as a read error.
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

// The long form of a key, with its four fields named. Times and values may also come as a pair,
// which leaves both tangents at 0.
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
  // Passed by copy, not moved, because the same array is read again below as a bare curve.
  curve.Set("Keys", keys);
  curve.Set("PostWrap", 1);
  Value data = Value::MakeMap();
  data.Set("curve", curve);

  Zoom z;
  NoReferences reader;
  // The data has no scale entry, so this also shows that a missing field is not an error. The
  // message looks at Errors() first, as a failed read might have recorded none.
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
  // Time 0.5 follows time 1, and the error is expected at the later key, index 1, where the order
  // breaks.
  outOfOrder.Push(Key(0.5, 1, 0, 0));
  Value badKey = Value::MakeArray();
  Value k = Key(0, 0, 0, 0);
  k.Set("weight", 1);
  badKey.Push(k);
  Value shortKey = Value::MakeArray();
  // A short key is exactly two numbers, so a third is refused instead of being taken as a tangent.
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
    // Starts from a curve that is not the default, so the last check catches a reader that resets
    // the field as well as one that stores the keys before the first bad one.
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
