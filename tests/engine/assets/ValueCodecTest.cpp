/*
 * Checks that a Value survives the trip to JSON text or CBOR bytes and back, and that bad input is
 * refused with a usable error. Sample builds one tree of edge values; the JSON round trip takes it
 * without byte strings, the binary tests with them. The hand-written tables pin error positions
 * and known encodings, which a round trip alone would miss if reader and writer were wrong in the
 * same way. In those error tables a failed read must also leave the output null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/ValueBinary.h"
#include "engine/assets/ValueJson.h"

namespace eng {
namespace {

Value Sample(bool withBytes) {
  Value v = Value::MakeMap();
  v.Set("null", Value());
  v.Set("yes", true);
  v.Set("no", false);
  Value ints = Value::MakeArray();
  // The values sit on both sides of each step in encoded size. 23 fits in the first byte and 24
  // needs one more; 255/256, 65535/65536 and 4294967295/4294967296 are the next steps. A negative
  // n is stored as -1 - n, so -24 is the last that fits in the first byte, -25 stores 24 and -257
  // stores 256.
  for (int64_t i : {int64_t{0}, int64_t{23}, int64_t{24}, int64_t{255}, int64_t{256}, int64_t{65535}, int64_t{65536},
                    int64_t{4294967295}, int64_t{4294967296}, int64_t{-1}, int64_t{-24}, int64_t{-25}, int64_t{-257},
                    std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    ints.Push(i);
  v.Set("ints", std::move(ints));
  Value floats = Value::MakeArray();
  // 1.0 has no fraction, so a writer could turn it into an integer; 0.1 and 1/3 lose digits if
  // narrowed to single precision; 1e300 does not fit in it at all, while 3.4028234663852886e38 is
  // its largest finite value.
  for (double d : {0.0, 1.0, -2.5, 0.1, 1e300, -2.5e-300, 3.4028234663852886e38, 1.0 / 3.0}) floats.Push(d);
  v.Set("floats", std::move(floats));
  v.Set("text", "quote \" backslash \\ tab \t newline \n bell \x07 unicode \xc3\xa9\xe2\x82\xac");
  v.Set("empty text", "");
  v.Set("empty array", Value::MakeArray());
  v.Set("empty map", Value::MakeMap());
  Value nested = Value::MakeMap();
  nested.Set("list", Value(Value::Array{Value(1), Value("two"), Value(Value::Array{Value(3.5)})}));
  // The keys are deliberately out of alphabetical order, so storage that sorted them would not
  // keep z, a, m.
  nested.Set("order", Value(Value::Map{{"z", Value(1)}, {"a", Value(2)}, {"m", Value(3)}}));
  v.Set("nested", std::move(nested));
  if (withBytes) {
    v.Set("bytes", Value(Value::Bytes{0, 1, 0x7f, 0x80, 0xff}));
    v.Set("no bytes", Value(Value::Bytes{}));
  }
  return v;
}

TEST(ValueJson, RoundTripKeepsTypesOrderAndValues) {
  const Value v = Sample(false);
  for (bool pretty : {true, false}) {
    const std::string text = ToJson(v, pretty);
    Value back;
    JsonParseError err;
    ASSERT_TRUE(ParseJson(text, "t.json", back, err)) << err.ToString() << "\n" << text;
    EXPECT_EQ(back, v) << text;
    // 1.0 must come back as a float, not an integer.
    EXPECT_TRUE(back.Find("floats")->AsArray()[1].IsFloat());
  }
}

TEST(ValueJson, ParseErrorsNameFileLineColumnAndExpectation) {
  struct Case {
    const char* name;
    std::string text;
    int line, column;
    const char* message;
  };
  // Twenty distinct keys, then a repeat of k3. The column follows from the text: the brace is 1
  // character, ten entries of 9 and ten of 10 make 190, so the repeated key opens at column 192
  // and its closing quote is at 195. Changing the loop count or the spacing moves that number.
  std::string wide = "{";
  for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\": 0, ";
  wide += "\"k3\": 1}";
  // Columns count from 1. Input that ends early is reported one past its last character: the
  // truncated text has 11 characters and the error is at 12. In the nesting case 200 brackets are
  // accepted and the 201st is refused.
  const std::vector<Case> cases = {
      {"duplicate key in a wide map", wide, 1, 195, "'k3' appears twice"},
      {"missing colon", "{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7, "expected ':'"},
      {"trailing comma", "{\n  \"a\": [1, 2,]\n}", 2, 14, "unexpected ']'"},
      {"truncated", "{\"a\": [1, 2", 1, 12, "unexpected end of input"},
      {"bad literal", "[tru]", 1, 5, "invalid literal"},
      {"duplicate key", "{\n  \"a\": 1,\n  \"a\": 2\n}", 3, 5, "'a' appears twice"},
      {"too deep", std::string(300, '[') + std::string(300, ']'), 1, 201, "levels of nesting"},
      {"integer too large", "[18446744073709551615]", 1, 22, "64 signed bits"},
      {"number overflow", "[1e999]", 1, 6, "number overflow"},
      {"two documents", "{} {}", 1, 4, "expected end of input"},
      {"empty", "", 1, 1, "unexpected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a non-null value, so the IsNull check proves that the failed parse cleared it.
    Value out = Value(42);
    JsonParseError err;
    ASSERT_FALSE(ParseJson(c.text, "levels/bad.json", out, err));
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(err.File, "levels/bad.json");
    EXPECT_EQ(err.Line, c.line);
    EXPECT_EQ(err.Column, c.column);
    EXPECT_NE(err.Message.find(c.message), std::string::npos) << err.Message;
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest.
    EXPECT_EQ(err.ToString().rfind("levels/bad.json:" + std::to_string(c.line) + ":", 0), 0u) << err.ToString();
  }
}

TEST(ValueJson, MissingFileIsAnError) {
  Value out;
  JsonParseError err;
  EXPECT_FALSE(ReadJsonFile("/nonexistent/dir/x.json", out, err));
  EXPECT_EQ(err.File, "/nonexistent/dir/x.json");
  EXPECT_NE(err.Message.find("missing"), std::string::npos);
}

TEST(ValueBinary, RoundTripKeepsEverything) {
  const Value v = Sample(true);
  const std::vector<uint8_t> bytes = EncodeBinary(v);
  Value back;
  BinaryDecodeError err;
  ASSERT_TRUE(DecodeBinary(bytes, back, err)) << err.ToString();
  EXPECT_EQ(back, v);
  // Encoding the decoded value must give the same bytes, which also pins map order and the chosen
  // integer and float widths.
  EXPECT_EQ(EncodeBinary(back), bytes);
}

TEST(ValueBinary, ReadsStandardEncodings) {
  // {"a": 1, "b": [2, 3]}, then a half float, a single and negative numbers as other
  // encoders write them.
  struct Case {
    std::vector<uint8_t> bytes;
    Value expected;
  };
  // The expected values follow from the CBOR layout. 0x38 0x63 is a negative integer with argument
  // 99, so -1 - 99 = -100. 0xC400 as a half float has the sign bit set and exponent 17 - 15 = 2,
  // so -4.0. 0x19 0x03 0xE8 is a two-byte argument, 3 * 256 + 232 = 1000.
  const std::vector<Case> cases = {
      {{0xA2, 0x61, 'a', 0x01, 0x61, 'b', 0x82, 0x02, 0x03},
       Value(Value::Map{{"a", Value(1)}, {"b", Value(Value::Array{Value(2), Value(3)})}})},
      {{0xF9, 0x3C, 0x00}, Value(1.0)},
      {{0xF9, 0xC4, 0x00}, Value(-4.0)},
      {{0xFA, 0x47, 0xC3, 0x50, 0x00}, Value(100000.0)},
      {{0x38, 0x63}, Value(-100)},
      {{0x19, 0x03, 0xE8}, Value(1000)},
      {{0x43, 0x01, 0x02, 0x03}, Value(Value::Bytes{1, 2, 3})},
      {{0xF6}, Value()},
  };
  for (const Case& c : cases) {
    Value out;
    BinaryDecodeError err;
    ASSERT_TRUE(DecodeBinary(c.bytes, out, err)) << err.ToString();
    EXPECT_EQ(out, c.expected);
  }
}

// Returns n copies of b followed by tail. With b = 0x81, an array of one element, each byte opens
// one more level, and the tail supplies the innermost value.
std::vector<uint8_t> Repeat(uint8_t b, size_t n, std::vector<uint8_t> tail = {}) {
  std::vector<uint8_t> v(n, b);
  v.insert(v.end(), tail.begin(), tail.end());
  return v;
}

// An array of n zeros (n < 256).
std::vector<uint8_t> Zeros(uint8_t n) {
  // 0x98 announces an array whose count is in the next byte, and each 0x00 after that is the
  // integer 0. Zeros(20) is therefore 22 bytes holding 21 values, counting the array itself.
  std::vector<uint8_t> v{0x98, n};
  v.resize(2u + n, 0x00);
  return v;
}

TEST(ValueBinary, HostileInputFailsCleanly) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
    // Cases that leave this out run with the decoder's default limits; only the total size and
    // value count cases pass their own.
    BinaryLimits limits = {};
  };
  BinaryLimits small;
  small.MaxBytes = 16;
  BinaryLimits fewValues;
  fewValues.MaxValues = 10;
  // A claimed length has to be checked against the bytes that remain before it is used: the array
  // count case announces 4294967296 elements with one byte left. The negative case encodes -1 -
  // 2^63, one below the smallest int64.
  const std::vector<Case> cases = {
      {"empty", {}, "input is empty"},
      {"truncated head argument", {0x19, 0x01}, "ends early"},
      {"truncated array", {0x83, 0x01, 0x02}, "only 2 bytes remain"},
      {"text longer than input", {0x7A, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}, "only 2 remain"},
      {"bytes longer than input", {0x5B, 0, 0, 0, 1, 0, 0, 0, 0, 0}, "only 1 remain"},
      {"array count beyond input", {0x9B, 0, 0, 0, 1, 0, 0, 0, 0, 0x00}, "an array of 4294967296"},
      {"map count beyond input", {0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "a map of"},
      {"deep nesting", Repeat(0x81, 100000, {0x00}), "levels of nesting"},
      {"over total size", Repeat(0x00, 17), "bytes in all", small},
      {"too many values", Zeros(20), "values in all", fewValues},
      {"indefinite length", {0x9F, 0x01, 0xFF}, "indefinite"},
      {"reserved info", {0x1C}, "reserved"},
      {"tag", {0xC1, 0x00}, "tags"},
      {"non-text key", {0xA1, 0x01, 0x02}, "text key"},
      {"duplicate key", {0xA2, 0x61, 'a', 0x01, 0x61, 'a', 0x02}, "'a' appears twice"},
      {"invalid utf-8", {0x62, 0xC3, 0x28}, "UTF-8"},
      {"overlong utf-8", {0x62, 0xC0, 0xAF}, "UTF-8"},
      {"unsigned beyond int64", {0x1B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "64 signed bits"},
      {"negative beyond int64", {0x3B, 0x80, 0, 0, 0, 0, 0, 0, 0}, "64 signed bits"},
      {"trailing bytes", {0x01, 0x01}, "trailing"},
      {"undefined", {0xF7}, "simple value 23"},
      {"one-byte simple", {0xF8, 0x20}, "one-byte simple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value out = Value(7);
    BinaryDecodeError err;
    EXPECT_FALSE(DecodeBinary(c.bytes, out, err, c.limits));
    EXPECT_TRUE(out.IsNull());
    EXPECT_NE(err.Message.find(c.message), std::string::npos) << err.ToString();
    // The offset may equal the size, since an error can lie at the end of the input.
    EXPECT_LE(err.Offset, c.bytes.size());
  }
}

TEST(ValueBinary, EveryTruncationOfAValidEncodingFails) {
  const std::vector<uint8_t> bytes = EncodeBinary(Sample(true));
  // n stops short of the full size, so each prefix lacks at least one byte. The top-level map
  // states its count at the start, so no shorter prefix can be a complete value.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Value out;
    BinaryDecodeError err;
    ASSERT_FALSE(DecodeBinary(std::span(bytes.data(), n), out, err)) << "prefix of " << n;
    ASSERT_FALSE(err.Message.empty());
  }
}

TEST(ValueBinary, RandomAndMutatedBytesNeverCrash) {
  // The seed is fixed and the standard defines this generator's output, so a failing iteration can
  // be reproduced. Adding or removing a draw shifts all the buffers after it.
  std::mt19937 rng(1234);
  const std::vector<uint8_t> valid = EncodeBinary(Sample(true));
  int decoded = 0;
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> buf;
    if (i % 2 == 0) {
      // Lengths run from 0 to 63, so the empty buffer is covered too.
      buf.resize(rng() % 64);
      for (auto& b : buf) b = static_cast<uint8_t>(rng());
    } else {
      buf = valid;
      // Overwrites up to three bytes of a valid encoding, which gets the decoder deeper than
      // random bytes usually do. The positions may coincide and a byte may be replaced by itself,
      // so the buffer can still be valid.
      for (int k = 0; k < 3; ++k) buf[rng() % buf.size()] = static_cast<uint8_t>(rng());
    }
    Value out;
    BinaryDecodeError err;
    if (DecodeBinary(buf, out, err)) {
      ++decoded;
    } else {
      ASSERT_TRUE(out.IsNull());
      ASSERT_FALSE(err.Message.empty());
    }
    FuzzBinaryDecoder(buf.data(), buf.size());  // aborts if a decoded value re-encodes unstably
  }
  // Random bytes are often a valid small value; none decoding would mean a broken decoder.
  EXPECT_GT(decoded, 100);
}

}  // namespace
}  // namespace eng
