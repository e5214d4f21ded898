#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestro_external/cls_md5.h"
#include "test_support.h"

using kestro_external::clsMD5;

namespace {

std::string Text(std::size_t n, char seed = 'a') {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(seed + (i * 7) % 26);
  return s;
}

std::string Key64(const std::string& key) { return key + std::string(64 - key.size(), ' '); }

// The lengths r = n mod 64 where the finishing rules agree with RFC 1321 for a text of n bytes:
// RFC padding for r 0..55, and for 57..63 only in a message shorter than one block.
bool TextAgreesWithRfc(std::size_t n) {
  std::size_t r = n % 64;
  return r <= 55 || (n < 64 && r != 56);
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

void Feed(clsMD5& md5, const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(md5.MD5Update(static_cast<std::int32_t>(bytes.size()), bytes));
}

std::vector<std::uint8_t> BitCount(std::size_t n) {
  std::vector<std::uint8_t> count(8, 0);
  for (int i = 0; i < 4; ++i) count[i] = static_cast<std::uint8_t>((n * 8) >> (8 * i));
  return count;
}

// The finishing rules worked out by hand, through the digest core alone (MD5Update processes
// each full block; MD5Final is never called): `counted` bytes make the bit count, `hashed` are
// fed as the message and the finish writes its padding or count after them.
std::string ByTheRules(const std::vector<std::uint8_t>& hashed, std::size_t counted) {
  clsMD5 md5;
  md5.MD5Init();
  const std::size_t r = counted % 64;
  std::vector<std::uint8_t> message = hashed;
  if (r <= 55 || counted < 64) {
    if (r == 56) {  // no 0x80, the count fills the block
      Feed(md5, message);
    } else {      // RFC 1321's padding
      message.push_back(0x80);
      while (message.size() % 64 != 56) message.push_back(0);
      Feed(md5, message);
    }
  } else {  // r 57..63 of a longer message: the count over the last r - 56 bytes
    message.resize(message.size() - (r - 56));
    Feed(md5, message);
  }
  Feed(md5, BitCount(counted));
  return md5.GetValues();
}

std::string ByTheRules(const std::string& text) { return ByTheRules(Bytes(text), text.size()); }

// The same for the keyed file digest, over the hashed part of L bytes.
bool FileAgreesWithRfc(std::size_t L) {
  std::size_t r = L % 64;
  return L == 0 || (r >= 1 && r <= 55);
}

}  // namespace

TEST(Md5Text, AgreesWithMd5sumExactlyWhereTheRulesSay) {
  test_ext::Sandbox box;
  clsMD5 md5;
  for (std::size_t n = 0; n <= 200; ++n) {
    const std::string text = Text(n);
    const std::string path = box / "t.bin";
    test_ext::Write(path, text);
    const std::string ours = md5.DigestStrToHexStr(text);
    ASSERT_EQ(ours.size(), 32u);
    EXPECT_EQ(ours == test_ext::Md5sum(path), TextAgreesWithRfc(n)) << "length " << n;
    // The file digest without key or mark is the text digest of the same bytes, except where the
    // file rules leave the last full block out.
    if (n % 64 != 0 || n == 0) {
      EXPECT_EQ(md5.DigestFileToHexStr(path, 0), ours) << "length " << n;
    }
  }
  EXPECT_EQ(md5.DigestStrToHexStr(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Md5Text, EveryLengthFinishesByItsRule) {
  clsMD5 md5;
  for (std::size_t n = 0; n <= 200; ++n) {
    const std::string text = Text(n, 'B');
    EXPECT_EQ(md5.DigestStrToHexStr(text), ByTheRules(text)) << "length " << n;
  }
  // 56 bytes: one block of the message and the count, no 0x80 byte and no second block.
  const std::string t56 = Text(56);
  clsMD5 steps;
  steps.MD5Init();
  std::vector<std::uint8_t> block = Bytes(t56), count = BitCount(56);
  block.insert(block.end(), count.begin(), count.end());
  ASSERT_EQ(block.size(), 64u);
  Feed(steps, block);
  EXPECT_EQ(md5.DigestStrToHexStr(t56), steps.GetValues());
}

TEST(Md5Text, FinishingRulesLeaveTheLastBytesOut) {
  clsMD5 md5;
  // 124 bytes (r = 60): the bit count takes the place of the last four bytes.
  std::string a = Text(120) + "WXYZ", b = Text(120) + "1234";
  EXPECT_EQ(md5.DigestStrToHexStr(a), md5.DigestStrToHexStr(b));
  EXPECT_NE(md5.DigestStrToHexStr(Text(119) + "QWXYZ"), md5.DigestStrToHexStr(a));
  // 56 bytes: no 0x80 byte, so the last byte still counts.
  EXPECT_NE(md5.DigestStrToHexStr(Text(55) + "x"), md5.DigestStrToHexStr(Text(55) + "y"));
}

TEST(Md5Text, CharactersAreWindows1252Bytes) {
  test_ext::Sandbox box;
  clsMD5 md5;
  test_ext::Write(box / "e.bin", "a\xF1o \x80");  // "año €" in Windows-1252
  EXPECT_EQ(md5.DigestStrToHexStr("año €"), test_ext::Md5sum(box / "e.bin"));
  EXPECT_EQ(md5.DigestStrToHexStr("Ω"), "");  // no byte for it: the overflow
}

TEST(Md5File, KeyedDigestAgainstMd5sumOfKeyBlockAndContent) {
  test_ext::Sandbox box;
  clsMD5 md5;
  const std::string key = "UnaClaveDe22Caracteres";
  for (std::size_t L : {0u, 1u, 55u, 56u, 60u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 4096u, 5000u}) {
    const std::string content = Text(L, 'A');
    test_ext::Write(box / "f.bin", content);
    test_ext::Write(box / "k.bin", Key64(key) + content);
    std::string ours = md5.DigestFileToHexStr(box / "f.bin", 0, key);
    ASSERT_TRUE(md5.booProcesoOK());
    EXPECT_EQ(ours == test_ext::Md5sum(box / "k.bin"), FileAgreesWithRfc(L)) << "L " << L;
    // By the file rules: a full last block is counted but never hashed.
    std::string hashed = Key64(key) + content;
    if (L > 0 && L % 64 == 0) hashed.resize(hashed.size() - 64);
    EXPECT_EQ(ours, ByTheRules(Bytes(hashed), 64 + L)) << "L " << L;
  }
}

TEST(Md5File, KeyBlockRules) {
  test_ext::Sandbox box;
  clsMD5 md5;
  test_ext::Write(box / "f.bin", Text(300));
  const std::string f = box / "f.bin";
  std::string k70(70, 'k');
  for (int i = 0; i < 70; ++i) k70[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(md5.DigestFileToHexStr(f, 0, k70), md5.DigestFileToHexStr(f, 0, k70.substr(0, 64)));
  EXPECT_EQ(md5.DigestFileToHexStr(f, 0, "short"), md5.DigestFileToHexStr(f, 0, Key64("short")));
  // An empty key is a block of blanks; an omitted key is no block.
  EXPECT_EQ(md5.DigestFileToHexStr(f, 0, ""), md5.DigestFileToHexStr(f, 0, std::string(64, ' ')));
  EXPECT_NE(md5.DigestFileToHexStr(f, 0, ""), md5.DigestFileToHexStr(f, 0));
  // Only the low 8 bits of a character's code: U+0141 and U+0041 ("A") give the same block.
  EXPECT_EQ(md5.DigestFileToHexStr(f, 0, "\xC5\x81"), md5.DigestFileToHexStr(f, 0, "A"));
}

TEST(Md5File, AFullLastBlockIsCountedButNotHashed) {
  test_ext::Sandbox box;
  clsMD5 md5;
  std::string a = Text(128), b = a;
  for (int i = 64; i < 128; ++i) b[i] = 'Z';
  test_ext::Write(box / "a.bin", a);
  test_ext::Write(box / "b.bin", b);
  EXPECT_EQ(md5.DigestFileToHexStr(box / "a.bin", 0, "k"), md5.DigestFileToHexStr(box / "b.bin", 0, "k"));
  b[63] = 'Z';
  test_ext::Write(box / "b.bin", b);
  EXPECT_NE(md5.DigestFileToHexStr(box / "a.bin", 0, "k"), md5.DigestFileToHexStr(box / "b.bin", 0, "k"));
}

TEST(Md5File, TrailingMarkIsLeftOutAndReadBack) {
  test_ext::Sandbox box;
  clsMD5 md5;
  const std::string content = Text(100);
  const std::string mark = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
  test_ext::Write(box / "c.bin", content);
  test_ext::Write(box / "m.bin", content + mark);
  std::string plain = md5.DigestFileToHexStr(box / "c.bin", 0, "k");
  EXPECT_EQ(md5.DigestFileToHexStr(box / "m.bin", 35, "k"), plain);
  EXPECT_TRUE(md5.booProcesoOK());
  EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");

  // The mark as long as the file: the key block alone, and the whole file read as the mark.
  test_ext::Write(box / "only.bin", mark);
  test_ext::Write(box / "none.bin", "");
  EXPECT_EQ(md5.DigestFileToHexStr(box / "only.bin", 35, "k"), md5.DigestFileToHexStr(box / "none.bin", 0, "k"));
}

TEST(Md5File, Failures) {
  test_ext::Sandbox box;
  clsMD5 md5;
  test_ext::Write(box / "short.bin", "abc");
  test_ext::Write(box / "long.bin", Text(200));
  struct Case {
    std::string file;
    int mark;
    int error;
  } cases[] = {{box / "missing.bin", 0, 53}, {box / "short.bin", 35, 63}, {box / "long.bin", 2, 5},
               {box / "long.bin", 70, 9}};
  for (const Case& c : cases) {
    md5.DigestFileToHexStr(c.file, c.mark, "k");
    EXPECT_EQ(md5.intError(), c.error) << c.file << " " << c.mark;
    EXPECT_FALSE(md5.booProcesoOK());
    EXPECT_FALSE(md5.strError().empty());
  }
  md5.DigestFileToHexStr(box / "long.bin", 35, "k");
  EXPECT_EQ(md5.intError(), 0);
  EXPECT_EQ(md5.strError(), "");
}

TEST(Md5Steps, DrivenOneByOne) {
  clsMD5 md5;
  md5.MD5Init();
  EXPECT_EQ(md5.RegisterA(), "1732584193");
  EXPECT_LT(std::stoll(md5.RegisterB()), 0);
  std::vector<std::uint8_t> abc{'a', 'b', 'c', 'x'};
  EXPECT_FALSE(md5.MD5Update(5, abc));
  ASSERT_TRUE(md5.MD5Update(1, abc));
  std::vector<std::uint8_t> bc{'b', 'c'};
  ASSERT_TRUE(md5.MD5Update(2, bc));
  ASSERT_TRUE(md5.MD5Final());
  EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");  // RFC 1321's "abc"

  std::int32_t value = static_cast<std::int32_t>(0x80000001u), bits = 33;
  EXPECT_EQ(md5.LongLeftRotate(value, bits), 3);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(bits, 1);
}
