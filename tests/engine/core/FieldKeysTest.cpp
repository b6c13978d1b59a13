// Map keys in stored and authored data are range-checked like values, with the key's path.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Fields.h"

namespace eng {
namespace {

// The underlying types set the key ranges the table below expects: a Kind key spans int32_t, so -1
// passes although no enumerator has that value, while a Small key spans 0 to 255.
enum class Kind : int32_t { A = 1 };
enum class Small : uint8_t { A = 1 };

struct Keyed {
  std::map<int, int> ints;
  std::map<Kind, int> kinds;
  std::map<Small, int> smalls;
  std::map<int64_t, int> wide;
  std::map<uint32_t, int> unsigneds;
  // The names given here are both the entries looked up in the document and the first part of an
  // error's path, as in "ints.1x".
  void Describe(Fields& f) {
    f.Field("ints", ints);
    f.Field("kinds", kinds);
    f.Field("smalls", smalls);
    f.Field("wide", wide);
    f.Field("unsigneds", unsigneds);
  }
};

// Keyed has no reference fields, so resolving one can simply fail.
struct RefusingReader final : FieldReader {
  bool ResolveReference(const Value&, Object*&, std::string& error) override {
    error = "none";
    return false;
  }
};

TEST(FieldKeysTest, KeysOutsideTheirTypeAreRefusedWithTheirPath) {
  struct Case {
    const char* map;
    const char* key;
    bool ok;
  } cases[] = {
      {"ints", "1", true},
      {"ints", "-2147483648", true},
      {"ints", "2147483648", false},
      {"ints", "4294967297", false},  // would wrap to 1
      {"kinds", "4294967297", false},
      {"kinds", "-1", true},
      {"smalls", "255", true},
      {"smalls", "256", false},
      {"smalls", "-1", false},
      {"unsigneds", "4294967295", true},
      {"unsigneds", "-1", false},
      {"wide", "9223372036854775807", true},
      {"wide", "-9223372036854775808", true},
      {"wide", "9223372036854775808", false},   // 19 digits, one past the limit
      {"wide", "9999999999999999999", false},   // 19 digits: overflowed before
      {"wide", "-9223372036854775809", false},
      {"wide", "99999999999999999999", false},  // 20 digits
      {"ints", "-", false},
      {"ints", "1x", false},
      {"ints", "+1", false},
  };
  // Each row reads a document with one map of one entry, so a refused key must give exactly one
  // error, whose path joins the map's name and the raw key, for example "ints.4294967297".
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " " + c.key);
    Value inner = Value::MakeMap();
    inner.Set(c.key, 7);
    Value doc = Value::MakeMap();
    doc.Set(c.map, inner);
    Keyed k;
    RefusingReader r;
    FieldTraits<Keyed>::Ops().Read(&k, doc, r);
    EXPECT_EQ(r.Ok(), c.ok);
    if (!c.ok) {
      // ASSERT rather than EXPECT, because the next lines index the first error and need it to
      // exist.
      ASSERT_EQ(r.Errors().size(), 1u);
      EXPECT_EQ(r.Errors()[0].Path, std::string(c.map) + "." + c.key);
      EXPECT_NE(r.Errors()[0].Message.find("expected a whole-number key from"), std::string::npos) << r.Errors()[0].Message;
    }
  }
}

TEST(FieldKeysTest, AReaderForStoredDataSkipsUnknownFieldsButNotWrongKinds) {
  Value doc = Value::MakeMap();
  doc.Set("ints", Value(Value::Map{{"1", 2}}));
  doc.Set("future", 3);
  Keyed k;
  RefusingReader strict;
  FieldTraits<Keyed>::Ops().Read(&k, doc, strict);
  EXPECT_FALSE(strict.Ok()) << "content keeps refusing unknown fields";

  // Skipping has to be switched on and leaves a record: "future" is listed by Skipped(), while the
  // entry "1" is still read into ints.
  RefusingReader lenient;
  lenient.SetSkipUnknownFields(true);
  Keyed k2;
  EXPECT_TRUE(FieldTraits<Keyed>::Ops().Read(&k2, doc, lenient));
  EXPECT_TRUE(lenient.Ok());
  EXPECT_EQ(k2.ints.at(1), 2);
  EXPECT_EQ(lenient.Skipped(), std::vector<std::string>{"future"});

  // A described field holding the wrong kind of value stays an error even with skipping on.
  doc.Set("ints", "not a map");
  RefusingReader wrongKind;
  wrongKind.SetSkipUnknownFields(true);
  FieldTraits<Keyed>::Ops().Read(&k2, doc, wrongKind);
  EXPECT_FALSE(wrongKind.Ok());
}

}  // namespace
}  // namespace eng
