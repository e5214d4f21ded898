#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "record_text.h"
#include "relva/dcl/dcl.h"
#include "stormlib.h"

namespace fs = std::filesystem;
using relva::dcl::Result;
using relva::dcl::testing::Random;
using relva::dcl::testing::RecordText;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes RandomBytes(std::size_t n, std::uint64_t seed) {
  Random random(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(random.Next() >> 24);
  return b;
}

// Text from a small alphabet: many short matches at all distances.
Bytes SmallAlphabet(std::size_t n, std::uint64_t seed) {
  Random random(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>("ab c\r\n"[random.Below(6)]);
  return b;
}

// Records of 250 characters and CR LF whose few characters (10 to 30 of a small alphabet) leave
// long blank tails.
Bytes ShortRecords(std::size_t n, std::uint64_t seed) {
  Random random(seed);
  std::string t;
  while (t.size() < n) {
    std::string record;
    for (unsigned k = 10 + random.Below(21); k > 0; --k) record += static_cast<char>('0' + random.Below(40));
    record.resize(250, ' ');
    t += record + "\r\n";
  }
  t.resize(n);
  return Bytes(t.begin(), t.end());
}

// Runs of one byte of up to `longest` bytes between short pieces of random bytes of a small
// alphabet, so that runs cross every point where the coder reads more input or moves its window.
Bytes RunsAndPieces(std::size_t n, unsigned longest, std::uint64_t seed) {
  Random random(seed);
  Bytes b;
  b.reserve(n + longest);
  while (b.size() < n) {
    b.insert(b.end(), 1 + random.Below(longest), static_cast<std::uint8_t>(random.Below(4)));
    for (unsigned k = random.Below(40); k > 0; --k) b.push_back(static_cast<std::uint8_t>(random.Below(8)));
  }
  b.resize(n);
  return b;
}

// Tokens picked at random until the text has `n` bytes.
std::string Tokens(std::size_t n, std::uint64_t seed, const std::vector<std::string>& tokens) {
  Random random(seed);
  std::string t;
  while (t.size() < n) t += tokens[random.Below(static_cast<unsigned>(tokens.size()))];
  t.resize(n);
  return t;
}

struct Input {
  const char* name;
  Bytes data;
};

std::vector<Input> Inputs() {
  Bytes allValues;
  for (int round = 0; round < 3; ++round)
    for (int v = 0; v < 256; ++v) allValues.push_back(static_cast<std::uint8_t>(v));
  Bytes longRuns;
  for (int i = 0; i < 40; ++i) longRuns.insert(longRuns.end(), 300 + 97 * i, static_cast<std::uint8_t>(i % 3));
  // Runs of every length up to past the longest match, each followed by one of two bytes, the
  // last one running to the end; then a run longer than the window.
  Bytes everyRun;
  for (int length = 1; length <= 700; ++length) {
    everyRun.insert(everyRun.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(' ' + length % 2));
    everyRun.push_back(length % 5 == 0 ? 'x' : 'y');
  }
  everyRun.insert(everyRun.end(), 9000, static_cast<std::uint8_t>(' '));
  everyRun.push_back('x');
  everyRun.insert(everyRun.end(), 600, static_cast<std::uint8_t>(' '));
  return {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", {0x00, 0xFF}},
      {"AIAIA", ToBytes("AIAIAIAIAIAIA")},
      {"all byte values", allValues},
      {"zeros", Bytes(100000, 0)},
      {"repeated pair", ToBytes(std::string(20000, 'x') + std::string(5, 'y'))},
      {"long runs", longRuns},
      {"runs of every length", everyRun},
      {"small alphabet", SmallAlphabet(200000, 7)},
      {"random", RandomBytes(300000, 11)},
      {"record text 1 MB", ToBytes(RecordText(1 << 20))},
  };
}

std::string Describe(const Input& input) { return std::string(input.name); }

Bytes ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dcl_test_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }
  std::string Path() const { return path_.string(); }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), {})); }

 private:
  fs::path path_;
};

// ------------------------------------------------------------------------------------------------
// Our streams against StormLib, and StormLib's against ours.

TEST(DclInterop, StormLibExplodesWhatWeImplode) {
  for (const auto& input : Inputs()) {
    for (unsigned dict : {1024u, 2048u, 4096u}) {
      SCOPED_TRACE(Describe(input) + ", dictionary " + std::to_string(dict));
      Bytes packed;
      ASSERT_EQ(relva::dcl::Implode(input.data, packed, dict, 1), Result::Ok);
      ASSERT_GE(packed.size(), 4u);
      EXPECT_EQ(packed[0], 0);  // binary literals, also for coding type 1
      EXPECT_EQ(packed[1], dict == 1024 ? 4 : dict == 2048 ? 5 : 6);
      Bytes theirs;
      if (input.data.empty()) {
        // StormLib's explode refuses any stream of 4 bytes or less, so an empty input cannot be
        // checked by it; its implode must then have made exactly our stream.
        ASSERT_EQ(storm::Implode(input.data, theirs, storm::kBinary, dict), storm::kNoError);
        EXPECT_EQ(packed, theirs);
      } else {
        ASSERT_EQ(storm::Explode(packed, theirs), storm::kNoError);
        EXPECT_EQ(theirs, input.data);
      }
      Bytes ours;
      ASSERT_EQ(relva::dcl::Explode(packed, ours), Result::Ok);
      EXPECT_EQ(ours, input.data);
    }
  }
}

TEST(DclInterop, WeExplodeWhatStormLibImplodes) {
  for (const auto& input : Inputs()) {
    for (unsigned type : {storm::kBinary, storm::kAscii}) {
      for (unsigned dict : {1024u, 2048u, 4096u}) {
        SCOPED_TRACE(Describe(input) + (type == storm::kAscii ? ", ASCII" : ", binary") +
                     ", dictionary " + std::to_string(dict));
        Bytes packed;
        ASSERT_EQ(storm::Implode(input.data, packed, type, dict), storm::kNoError);
        Bytes ours;
        ASSERT_EQ(relva::dcl::Explode(packed, ours), Result::Ok);
        EXPECT_EQ(ours, input.data);
      }
    }
  }
}

TEST(DclInterop, PublishedExampleDecodes) {
  // The example stream of the format's public description (binary, 1024-byte dictionary).
  const Bytes stream = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  Bytes out;
  ASSERT_EQ(relva::dcl::Explode(stream, out), Result::Ok);
  EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

TEST(DclInterop, NoLargerThanStormLib) {
  // Seeds other than the benchmark's. The token texts are where a shallow match search fell
  // behind (11 % larger); the runs of one byte (blank tails, fills) where a tree walk of bounded
  // depth lost the earlier runs (up to 17 %).
  std::vector<std::string> fills;
  for (int k = 0; k < 30; ++k) fills.push_back(std::string(static_cast<std::size_t>(4 + k % 27), static_cast<char>('a' + k % 26)));
  const Input inputs[] = {
      {"record text", ToBytes(RecordText(1 << 20, 99))},
      {"recipient records", ToBytes(relva::dcl::testing::RecipientRecords(1 << 20, 99))},
      {"short records, long blank tails", ShortRecords(1 << 19, 5)},
      {"tokens", ToBytes(relva::dcl::testing::TokenText(1 << 20, 99))},
      {"mixed tokens", ToBytes(relva::dcl::testing::MixedTokenText(1 << 20, 99))},
      {"fills of one letter", ToBytes(Tokens(1 << 19, 3, fills))},
      {"two tokens", ToBytes(Tokens(1 << 19, 5, {"ab", "ba"}))},
      // Matches far longer than 48 bytes.
      {"long matches", ToBytes(Tokens(1 << 18, 7, {"1a 1", " 1ab"}))},
      {"small alphabet", SmallAlphabet(1 << 19, 3)},
      // Over 3 MB: runs across where the coder reads more input and moves its window.
      {"runs and pieces", RunsAndPieces(3500000, 6000, 21)},
  };
  for (const Input& input : inputs) {
    Bytes ours, theirs, back;
    ASSERT_EQ(relva::dcl::Implode(input.data, ours), Result::Ok);
    ASSERT_EQ(storm::Implode(input.data, theirs), storm::kNoError);
    EXPECT_LE(ours.size(), theirs.size()) << input.name << ": ours " << ours.size() << ", StormLib " << theirs.size();
    ASSERT_EQ(storm::Explode(ours, back), storm::kNoError) << input.name;
    EXPECT_EQ(back, input.data) << input.name;
  }
}

// Bytes of which no two neighbours are equal and none is `avoid`: no run of one byte starts in them.
Bytes WithoutRuns(std::size_t n, std::uint8_t avoid, std::uint64_t seed) {
  Random random(seed);
  Bytes b(n);
  std::uint8_t last = avoid;
  for (auto& x : b) {
    do x = static_cast<std::uint8_t>(random.Next() >> 24);
    while (x == last || x == avoid);
    last = x;
  }
  return b;
}

TEST(DclInterop, ARunWhereTheWindowMovesOn) {
  // The coder reads its input a megabyte at a time and moves its window on, by a multiple of
  // 8 KiB, when what it holds runs out: in bytes without runs, to 126 times 8 KiB. One run of
  // blanks in bytes without runs, ending just before that point, at it, just after it, crossing
  // it, and long enough for the coder to be inside it when the window moves; the run is the last
  // one the coder met when the next one begins, after the move.
  constexpr long kPoint = 126L * 8192;
  struct Case {
    long from, to;  // the run's bytes, relative to the point
  };
  for (const Case& c : {Case{-40, -1}, Case{-40, 0}, Case{-40, 1}, Case{-3, 3}, Case{-5000, 5000}, Case{-2000, 18000}}) {
    SCOPED_TRACE("run from " + std::to_string(c.from) + " to " + std::to_string(c.to));
    Bytes data = WithoutRuns(static_cast<std::size_t>(kPoint + c.from), ' ', static_cast<std::uint64_t>(c.to + 9000));
    data.insert(data.end(), static_cast<std::size_t>(c.to - c.from), ' ');
    const Bytes after = WithoutRuns(40000, ' ', static_cast<std::uint64_t>(c.from + 9000));
    data.insert(data.end(), after.begin(), after.end());
    data.insert(data.end(), 300, ' ');
    data.insert(data.end(), after.begin(), after.begin() + 100);
    Bytes ours, theirs, back;
    ASSERT_EQ(relva::dcl::Implode(data, ours), Result::Ok);
    ASSERT_EQ(storm::Explode(ours, back), storm::kNoError);
    EXPECT_TRUE(back == data);
    ASSERT_EQ(relva::dcl::Explode(ours, back), Result::Ok);
    EXPECT_TRUE(back == data);
    ASSERT_EQ(storm::Implode(data, theirs), storm::kNoError);
    EXPECT_LE(ours.size(), theirs.size());
  }
}

// ------------------------------------------------------------------------------------------------
// Arguments, corrupt and truncated streams.

TEST(DclArguments, DictionaryAndCodingTypeChecked) {
  const Bytes data = ToBytes("data");
  Bytes out;
  EXPECT_EQ(relva::dcl::Implode(data, out, 3000, 1), Result::BadDictionarySize);
  EXPECT_EQ(relva::dcl::Implode(data, out, 8192, 1), Result::BadDictionarySize);
  EXPECT_EQ(relva::dcl::Implode(data, out, 4096, 2), Result::BadCodingType);
  Bytes binary, coded;
  ASSERT_EQ(relva::dcl::Implode(data, binary, 4096, 0), Result::Ok);
  ASSERT_EQ(relva::dcl::Implode(data, coded, 4096, 1), Result::Ok);
  EXPECT_EQ(binary, coded);
  EXPECT_NE(std::string(relva::dcl::ResultText(Result::TruncatedStream)), relva::dcl::ResultText(Result::Ok));
}

TEST(DclCorrupt, EveryTruncationRefused) {
  for (const Bytes& data : {ToBytes("AIAIAIAIAIAIA and some more text, AIAIAI"), RandomBytes(3000, 5),
                            ToBytes(RecordText(20000, 3))}) {
    Bytes packed;
    ASSERT_EQ(relva::dcl::Implode(data, packed), Result::Ok);
    for (std::size_t n = 0; n < packed.size(); ++n) {
      Bytes out;
      ASSERT_EQ(relva::dcl::Explode(std::span(packed.data(), n), out), Result::TruncatedStream)
          << "prefix of " << n << " of " << packed.size() << " bytes";
    }
  }
}

TEST(DclCorrupt, BadHeadersAndDistancesRefused) {
  Bytes out;
  // Literal coding 2, dictionary bits 3 and 7.
  EXPECT_EQ(relva::dcl::Explode(Bytes{0x02, 0x06, 0x00, 0x00, 0x00}, out), Result::CorruptStream);
  EXPECT_EQ(relva::dcl::Explode(Bytes{0x00, 0x03, 0x00, 0x00, 0x00}, out), Result::CorruptStream);
  EXPECT_EQ(relva::dcl::Explode(Bytes{0x00, 0x07, 0x00, 0x00, 0x00}, out), Result::CorruptStream);
  // A match before any data: flag 1, then length and distance codes of all-one bits.
  EXPECT_EQ(relva::dcl::Explode(Bytes{0x00, 0x06, 0xFF, 0xFF, 0xFF, 0xFF}, out), Result::CorruptStream);
  // The published example with its first literal turned into a match.
  EXPECT_EQ(relva::dcl::Explode(Bytes{0x00, 0x04, 0x83, 0x24, 0x25, 0x8f, 0x80, 0x7f}, out),
            Result::CorruptStream);
}

TEST(DclCorrupt, HostileStreamsEndCleanly) {
  // Damaged and random streams: any result is acceptable except a crash, a hang or an
  // out-of-bounds write (which the sanitizer build reports); a success must stay within what the
  // format can express.
  Bytes packed;
  ASSERT_EQ(relva::dcl::Implode(ToBytes(RecordText(50000, 8)), packed), Result::Ok);
  Random random(42);
  for (int round = 0; round < 3000; ++round) {
    Bytes stream;
    if (round % 2 == 0) {
      stream = packed;
      for (int flips = 1 + random.Below(8); flips > 0; --flips)
        stream[2 + random.Below(static_cast<unsigned>(stream.size() - 2))] ^= static_cast<std::uint8_t>(1u << random.Below(8));
    } else {
      stream = RandomBytes(1 + random.Below(4000), static_cast<std::uint64_t>(round));
      stream[0] = static_cast<std::uint8_t>(random.Below(2));
      if (stream.size() > 1) stream[1] = static_cast<std::uint8_t>(4 + random.Below(3));
    }
    Bytes out;
    const Result r = relva::dcl::Explode(stream, out);
    EXPECT_TRUE(r == Result::Ok || r == Result::CorruptStream || r == Result::TruncatedStream);
    EXPECT_LE(out.size(), stream.size() * 8 / 9 * 518 + 518);
  }
}

// ------------------------------------------------------------------------------------------------
// Handles and files.

TEST(DclFiles, FileToFileRoundTripReadByStormLib) {
  TempFolder dir;
  // Over 3 MB, so that the coders' buffers slide several times.
  Bytes data = ToBytes(RecordText(2 << 20, 17));
  const Bytes noise = RandomBytes(1 << 20, 18);
  data.insert(data.begin() + (1 << 20), noise.begin(), noise.end());
  WriteAll(dir / "data.txt", data);

  relva::dcl::Counts counts;
  ASSERT_EQ(relva::dcl::CompressFile2File((dir / "data.txt").string(), (dir / "data.dcl").string(), 4096, 1, &counts),
            Result::Ok);
  const Bytes packed = ReadAll(dir / "data.dcl");
  EXPECT_EQ(counts.bytesIn, data.size());
  EXPECT_EQ(counts.bytesOut, packed.size());
  Bytes theirs;
  ASSERT_EQ(storm::Explode(packed, theirs), storm::kNoError);
  EXPECT_TRUE(theirs == data);

  ASSERT_EQ(relva::dcl::ExtractFile2File((dir / "data.dcl").string(), (dir / "back.txt").string(), &counts),
            Result::Ok);
  EXPECT_TRUE(ReadAll(dir / "back.txt") == data);
  EXPECT_EQ(counts.bytesIn, packed.size());
  EXPECT_EQ(counts.bytesOut, data.size());
  EXPECT_EQ(dir.Entries(), 3u);  // no temporary file left behind
}

TEST(DclFiles, HandleToHandleAsTheSystemCallsIt) {
  TempFolder dir;
  const Bytes data = ToBytes(RecordText(300000, 4));
  WriteAll(dir / "in.txt", data);
  const int out = relva::dcl::CreateFile((dir / "out.dcl").string());
  const int in = relva::dcl::OpenFile((dir / "in.txt").string());
  ASSERT_GT(out, 0);
  ASSERT_GT(in, 0);
  EXPECT_EQ(relva::dcl::CompressH2H(in, out, 4096, 1), Result::Ok);
  relva::dcl::CloseFile(out);
  relva::dcl::CloseFile(in);
  Bytes theirs;
  ASSERT_EQ(storm::Explode(ReadAll(dir / "out.dcl"), theirs), storm::kNoError);
  EXPECT_TRUE(theirs == data);

  // StormLib's stream of the same file, extracted by us file to file.
  Bytes stormPacked;
  ASSERT_EQ(storm::Implode(data, stormPacked, storm::kAscii, 4096), storm::kNoError);
  WriteAll(dir / "storm.dcl", stormPacked);
  ASSERT_EQ(relva::dcl::ExtractFile2File((dir / "storm.dcl").string(), (dir / "storm.txt").string()), Result::Ok);
  EXPECT_TRUE(ReadAll(dir / "storm.txt") == data);
}

// A pipe hands the data over in small, uneven pieces: short reads are not the end of the input.
TEST(DclFiles, ShortReadsFromAPipe) {
  TempFolder dir;
  const Bytes data = ToBytes(RecordText(1500000, 12));
  auto feed = [](int fd, const Bytes& bytes) {
    return std::thread([fd, &bytes] {
      for (std::size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece % 997 + 13)
        if (::write(fd, bytes.data() + at, std::min(piece, bytes.size() - at)) < 0) break;
      ::close(fd);
    });
  };
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread writer = feed(fds[1], data);
  const int out = relva::dcl::CreateFile((dir / "piped.dcl").string());
  EXPECT_EQ(relva::dcl::CompressH2H(fds[0], out), Result::Ok);
  writer.join();
  ::close(fds[0]);
  relva::dcl::CloseFile(out);
  const Bytes packed = ReadAll(dir / "piped.dcl");
  Bytes theirs;
  ASSERT_EQ(storm::Explode(packed, theirs), storm::kNoError);
  EXPECT_TRUE(theirs == data);

  ASSERT_EQ(::pipe(fds), 0);
  writer = feed(fds[1], packed);
  const int back = relva::dcl::CreateFile((dir / "back.txt").string());
  EXPECT_EQ(relva::dcl::ExtractH2H(fds[0], back), Result::Ok);
  writer.join();
  ::close(fds[0]);
  relva::dcl::CloseFile(back);
  EXPECT_TRUE(ReadAll(dir / "back.txt") == data);
}

TEST(DclFiles, FailuresAreClearAndLoseNothing) {
  TempFolder dir;
  const Bytes data = ToBytes(RecordText(10000, 6));
  WriteAll(dir / "in.txt", data);
  const std::string in = (dir / "in.txt").string();

  // Invalid handles and files that cannot be opened or created.
  EXPECT_EQ(relva::dcl::OpenFile((dir / "missing").string()), -1);
  EXPECT_EQ(relva::dcl::CreateFile((dir / "no/such/folder/out").string()), -1);
  EXPECT_EQ(relva::dcl::CompressH2H(-1, 5), Result::InvalidHandle);
  EXPECT_EQ(relva::dcl::CompressH2H(5, 0), Result::InvalidHandle);
  EXPECT_EQ(relva::dcl::ExtractH2H(0, 5), Result::InvalidHandle);
  EXPECT_EQ(relva::dcl::CompressFile2File((dir / "missing").string(), (dir / "out").string()),
            Result::SourceNotOpened);
  EXPECT_EQ(relva::dcl::CompressFile2File(in, (dir / "no/such/folder/out").string()),
            Result::DestinationNotCreated);
  EXPECT_TRUE(ReadAll(dir / "in.txt") == data);

  // A corrupt member leaves an existing destination as it was, and no partial file.
  Bytes packed;
  ASSERT_EQ(relva::dcl::Implode(data, packed), Result::Ok);
  packed.resize(packed.size() / 2);
  WriteAll(dir / "cut.dcl", packed);
  WriteAll(dir / "keep.txt", ToBytes("earlier content"));
  EXPECT_EQ(relva::dcl::ExtractFile2File((dir / "cut.dcl").string(), (dir / "keep.txt").string()),
            Result::TruncatedStream);
  EXPECT_EQ(ReadAll(dir / "keep.txt"), ToBytes("earlier content"));
  EXPECT_EQ(relva::dcl::ExtractFile2File((dir / "cut.dcl").string(), (dir / "new.txt").string()),
            Result::TruncatedStream);
  EXPECT_FALSE(fs::exists(dir / "new.txt"));
  EXPECT_EQ(dir.Entries(), 3u);

  // Write and read errors of the handles.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full > 0) {
    int src = relva::dcl::OpenFile(in);
    EXPECT_EQ(relva::dcl::CompressH2H(src, full), Result::WriteFailed);
    relva::dcl::CloseFile(src);
    WriteAll(dir / "good.dcl", [&] { Bytes p; relva::dcl::Implode(data, p); return p; }());
    src = relva::dcl::OpenFile((dir / "good.dcl").string());
    EXPECT_EQ(relva::dcl::ExtractH2H(src, full), Result::WriteFailed);
    relva::dcl::CloseFile(src);
    ::close(full);
  }
  const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GT(folder, 0);
  const int sink = relva::dcl::CreateFile((dir / "sink").string());
  EXPECT_EQ(relva::dcl::CompressH2H(folder, sink), Result::ReadFailed);
  EXPECT_EQ(relva::dcl::ExtractH2H(folder, sink), Result::ReadFailed);
  relva::dcl::CloseFile(sink);
  ::close(folder);
}

// A file-to-file call whose output finds no room (a file that may not grow is the same to the
// writer as a full disk) fails with the system's reason in errno, and leaves no piece of it.
TEST(DclFiles, AnOutputWithoutRoomTellsWhyAndLeavesNothing) {
  TempFolder dir;
  const Bytes data = ToBytes(RecordText(200000, 3));
  Bytes packed;
  ASSERT_EQ(relva::dcl::Implode(data, packed), Result::Ok);
  ASSERT_LT(packed.size() * 2, data.size());
  WriteAll(dir / "in.dcl", packed);
  WriteAll(dir / "keep.txt", ToBytes("earlier content"));
  Result r;
  int why = 0;
  {
    relva::test::FileSizeLimit limit(data.size() / 2);
    errno = 0;
    r = relva::dcl::ExtractFile2File((dir / "in.dcl").string(), (dir / "keep.txt").string());
    why = errno;
  }
  EXPECT_EQ(r, Result::WriteFailed);
  EXPECT_EQ(why, EFBIG);
  EXPECT_EQ(ReadAll(dir / "keep.txt"), ToBytes("earlier content"));
  EXPECT_EQ(dir.Entries(), 2u);
}

}  // namespace
