/*
 * Checks how JSON documents travel between Json::Value and the disk, and how unique time stamps
 * are made from local time. Most tests build a temporary folder, put exact bytes or a saved
 * document there, and read it back through CJsonFileHelper. Input that yields no document is
 * expected as a null value, and a failed save as -1, so neither case needs exception handling. The
 * time stamp tests feed fixed clock values to CTimeStampSequence, whose state is the last stamp it
 * gave out. Some tests change state of the whole process, such as the umask.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>

#include <set>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>

#include "device/TextUtils.h"

#include "TempDir.h"
#include "device/JsonFileHelper.h"
#include "device/TimeStampSequence.h"

namespace {

TEST(JsonRead, TextThatIsNotADocumentReadsAsNull) {
  TempDir dir;
  CJsonFileHelper json;
  // The bytes are held in std::string because "cut" starts with a zero. Its 8 bytes are that zero
  // and a valid 7-byte object, and the object must not be found behind the zero.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"spaces", "  \r\n\t "},
      {"broken", "{\"a\" : "},
      {"cut", std::string("\0{\"a\":1}", 8)},
  };
  for (const auto& [name, bytes] : cases) {
    dir.Write(name, bytes);
    EXPECT_TRUE(json.ReadJson(dir.Path(name)).isNull()) << name;
  }
  EXPECT_TRUE(json.ReadJson(dir.Path("missing")).isNull());
}

TEST(JsonRead, ReadStopsAtAZeroByte) {
  TempDir dir;
  CJsonFileHelper json;
  // The length 15 is 7 bytes of JSON, the zero and 7 bytes of garbage. Without the explicit length
  // the string would end at the zero and the test would prove nothing.
  dir.Write("z", std::string("{\"a\":1}\0garbage", 15));
  EXPECT_EQ(json.readjsonFile(dir.Path("z")), "{\"a\":1}");
  EXPECT_EQ(json.ReadJson(dir.Path("z"))["a"].asInt(), 1);
}

TEST(JsonRead, EscapesDecodeToUtf8AndCrLfIsAccepted) {
  TempDir dir;
  CJsonFileHelper json;
  dir.Write("u", "{\r\n\"a\" : \"\\u4E2D\\u00E9\\u3002\\uD83D\\uDE00\"\r\n}\r\n");
  const Json::Value v = json.ReadJson(dir.Path("u"));
  EXPECT_EQ(v["a"].asString(), "\xE4\xB8\xAD\xC3\xA9\xE3\x80\x82\xF0\x9F\x98\x80");
}

TEST(JsonWrite, ExactBytesOfASmallDocument) {
  TempDir dir;
  CJsonFileHelper json;
  Json::Value v;
  v["a"] = 1;
  v["name"] = "\xE4\xB8\xAD";  // 中, stored as plain UTF-8
  v["list"].append(1);
  v["list"].append("q\"\\\x01");
  ASSERT_EQ(json.WriteJson(dir.Path("out.json"), v), 0);
  // Members come out sorted by name, so "list" stands before "name" although it was added last.
  // The text ends in two line feeds, and the short array stays on one line.
  EXPECT_EQ(dir.Read("out.json"),
            "{\n   \"a\" : 1,\n   \"list\" : [ 1, \"q\\\"\\\\\\u0001\" ],\n   \"name\" : \"\xE4\xB8\xAD\"\n}\n\n");
  EXPECT_EQ(json.ReadJson(dir.Path("out.json")), v);
}

// Each text value as the file holds it: escapes that stand for non-ASCII characters become
// UTF-8, every other escape stays as the writer made it.
TEST(JsonWrite, ExactBytesOfTextValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"tab\tquote\"back\\", "\"tab\\tquote\\\"back\\\\\""},
      {"\x01\x1f", "\"\\u0001\\u001f\""},
      {"C:\\users\\u4E2D", "\"C:\\\\users\\\\u4E2D\""},  // a backslash before a u is no escape
      {"\xE4\xB8\xAD\xE6\x96\x87", "\"\xE4\xB8\xAD\xE6\x96\x87\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"a\x01\xC3\xA9\\", "\"a\\u0001\xC3\xA9\\\\\""},
      {std::string("z\0z", 3), "\"z\\u0000z\""},
  };
  for (const auto& [text, quoted] : cases) {
    Json::Value v;
    v["s"] = text;
    // The pair is checked in both directions without a file: the exact text first, then that
    // parsing it gives back the original bytes, including the zero inside the last case.
    EXPECT_EQ(CJsonFileHelper::StyledText(v), "{\n   \"s\" : " + quoted + "\n}\n\n") << quoted;
    EXPECT_EQ(CJsonFileHelper::ParseText(CJsonFileHelper::StyledText(v))["s"].asString(), text) << quoted;
  }
}

// A file rewritten in place, with the same size and the same time stamps, reads as what it
// holds now.
TEST(JsonRead, AFileRewrittenInPlaceReadsAsItsNewText) {
  TempDir dir;
  CJsonFileHelper json;
  // All four texts are 7 bytes long, so the size never gives a change away. The third repeats the
  // first, which covers going back to earlier content, and the last changes the type from object
  // to array.
  const std::string texts[] = {"{\"n\":1}", "{\"n\":2}", "{\"n\":1}", "[\"n\",3]"};
  struct stat first{};
  for (const std::string& text : texts) {
    dir.Write("f.json", text);
    struct stat st{};
    ASSERT_EQ(::stat(dir.Native("f.json").c_str(), &st), 0);
    // A size of zero means that no stat has been kept yet. This works because none of the texts is
    // empty.
    if (first.st_size == 0) first = st;
    // Putting both stamps back to those of the first write leaves only the content different. A
    // reader that recognised a file by its size and modification time would return n = 1 on the
    // second pass.
    const struct timespec times[2] = {first.st_atim, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.Native("f.json").c_str(), times, 0), 0);
    EXPECT_EQ(json.ReadJson(dir.Path("f.json")), CJsonFileHelper::ParseText(text)) << text;
  }
  EXPECT_EQ(json.ReadJson(dir.Path("f.json"))[1].asInt(), 3);
}

// What one reader does to the document it got is not seen by the next reader of the same text,
// however many documents were read in between, small or large.
TEST(JsonRead, EachReaderGetsADocumentOfItsOwn) {
  TempDir dir;
  CJsonFileHelper json;
  Json::Value large(Json::arrayValue);
  for (int i = 0; i < 20000; ++i) large.append(i);
  std::vector<Json::Value> expected;
  for (int i = 0; i < 40; ++i) {
    Json::Value doc;
    doc["id"] = i;
    doc["list"].append("item");
    // Document 7 is the array of 20000 numbers and the other 39 are small objects, so large and
    // small texts are read in turn.
    expected.push_back(i == 7 ? large : doc);
    ASSERT_EQ(json.WriteJson(dir.Path(std::to_string(i) + ".json"), expected.back()), 0);
  }
  // A change that leaked out of one reader's copy would show up at the latest in the next round,
  // when the same file is compared again before it is changed.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) {
      Json::Value doc = json.ReadJson(dir.Path(std::to_string(i) + ".json"));
      ASSERT_EQ(doc, expected[static_cast<size_t>(i)]) << "round " << round << " file " << i;
      if (doc.isArray()) {
        doc[0u] = "changed";
      } else {
        doc["id"] = -1;
        doc["list"][0u] = "changed";
      }
    }
    // Here the two reads follow each other directly, with no other document between them, and the
    // append goes into a nested array. A copy that shared its inner values would fail.
    Json::Value again = json.ReadJson(dir.Path("3.json"));
    again["list"].append("more");
    EXPECT_EQ(json.ReadJson(dir.Path("3.json")), expected[3]) << "round " << round;
  }
}

// Pages read the same files from the UI thread and the device thread at once.
TEST(JsonRead, ReadersOnSeveralThreadsGetWholeDocuments) {
  TempDir dir;
  CJsonFileHelper json;
  std::vector<Json::Value> expected;
  for (int i = 0; i < 3; ++i) {
    Json::Value doc;
    // The three documents have 1, 51 and 101 members, so a text that is cut short or mixed with
    // another one cannot compare equal.
    for (int k = 0; k <= i * 50; ++k) doc["member" + std::to_string(k)] = k * i;
    expected.push_back(doc);
    ASSERT_EQ(json.WriteJson(dir.Path(std::to_string(i)), doc), 0);
  }
  std::vector<std::future<int>> readers;
  for (int t = 0; t < 4; ++t) {
    // Every thread has its own helper, so anything the readers share lies behind the class and not
    // in the object. The threads only count mismatches and leave the expectation to the main
    // thread.
    readers.push_back(std::async(std::launch::async, [&dir, &expected, t] {
      CJsonFileHelper own;
      int wrong = 0;
      for (int n = 0; n < 300; ++n) {
        // The offset t makes the threads start at different places in the round of three files, so
        // at a given moment they tend to read different ones.
        const int i = (n + t) % 3;
        Json::Value doc = own.ReadJson(dir.Path(std::to_string(i)));
        if (doc != expected[static_cast<size_t>(i)]) ++wrong;
        // Changing the private copy must not disturb the other threads. If the value were shared,
        // a later comparison with the expected document would fail.
        doc["touched"] = n;
      }
      return wrong;
    }));
  }
  for (auto& reader : readers) EXPECT_EQ(reader.get(), 0);
}

TEST(JsonWrite, OneMemberObject) {
  Json::Value v;
  v["a"] = 1;
  EXPECT_EQ(CJsonFileHelper::StyledText(v), "{\n   \"a\" : 1\n}\n\n");
}

TEST(JsonWrite, NonAsciiRoundTripsThroughAFile) {
  TempDir dir;
  CJsonFileHelper json;
  Json::Value v;
  v["t"] = "\xF0\x9F\x98\x80 \xE9\x85\x8D\xE7\xBD\xAE \xC3\xA9";
  ASSERT_EQ(json.WriteJson(dir.Path("r.json"), v), 0);
  EXPECT_EQ(dir.Read("r.json").find("\\u"), std::string::npos);
  EXPECT_EQ(json.ReadJson(dir.Path("r.json")), v);
}

TEST(JsonWrite, FailureIsReportedAndLeavesNoTemporaryFile) {
  TempDir dir;
  CJsonFileHelper json;
  Json::Value v(5);
  // A missing folder is not created on the way, and an empty path is refused. Both give -1, and
  // the count afterwards shows that nothing was left in the folder.
  EXPECT_EQ(json.WriteJson(dir.Path("no-such-folder/x.json"), v), -1);
  EXPECT_EQ(json.WriteJson(CDuiString(), v), -1);
  EXPECT_EQ(dir.CountFiles(), 0);
}

TEST(JsonWrite, ReplacesTheOldFileWhole) {
  TempDir dir;
  CJsonFileHelper json;
  // The old file is 5009 bytes long, far more than the new text. Overwriting it without cutting it
  // would leave a tail of the old content behind.
  dir.Write("p.json", std::string(5000, ' ') + "{\"old\":1}");
  Json::Value v;
  v["new"] = 2;
  ASSERT_EQ(json.WriteJson(dir.Path("p.json"), v), 0);
  EXPECT_EQ(dir.Read("p.json"), CJsonFileHelper::StyledText(v));
  EXPECT_EQ(dir.CountFiles(), 1);
}

TEST(JsonWriteDeathTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  const std::string old = "{\n   \"keep\" : 1\n}\n\n";
  dir.Write("p.json", old);
  EXPECT_EXIT(
      {
        CJsonFileHelper::SetBeforeRenameHook([] { ::_exit(3); });
        Json::Value v;
        v["keep"] = 2;
        CJsonFileHelper().WriteJson(dir.Path("p.json"), v);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(dir.Read("p.json"), old);
  EXPECT_EQ(CJsonFileHelper().ReadJson(dir.Path("p.json"))["keep"].asInt(), 1);
}

TEST(FileTitle, NameWithoutFolderAndExtension) {
  CJsonFileHelper json;
  // Both kinds of slash end a folder name, and only the last dot starts the extension: "a.b.c"
  // gives "a.b". A path that ends in a slash has an empty title.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\a\\b\\Profile 1.json", L"Profile 1"},
      {L"/home/u/.local/share/x/2024_01_05_09_05_07_004.Json", L"2024_01_05_09_05_07_004"},
      {L"plain", L"plain"},
      {L"a.b.c", L"a.b"},
      {L"dir/", L""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(json.GetFileTitle(path), CDuiString(title)) << path;
}

SYSTEMTIME Time(int y, int mo, int d, int h, int mi, int s, int ms) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

TEST(TimeStamp, FormatOfLocalTime) {
  EXPECT_EQ(CTimeStampSequence::Format(Time(2024, 1, 5, 9, 5, 7, 4)), "2024_01_05_09_05_07_004");
  // Every field is padded with zeros to a fixed width, the milliseconds to three digits (42
  // becomes 042). Sorting the stamps as text therefore sorts them by time.
  EXPECT_EQ(CTimeStampSequence::Format(Time(2023, 12, 5, 14, 3, 9, 42)), "2023_12_05_14_03_09_042");
}

TEST(TimeStamp, TwoInOneMillisecondDiffer) {
  CTimeStampSequence seq;
  const SYSTEMTIME t = Time(2024, 1, 5, 9, 5, 7, 4);
  EXPECT_EQ(seq.Next(t), "2024_01_05_09_05_07_004");
  // The same time again gives the last stamp plus one millisecond, so 004 is followed by 005 and
  // 006. A time later than the last stamp is then used as it is.
  EXPECT_EQ(seq.Next(t), "2024_01_05_09_05_07_005");
  EXPECT_EQ(seq.Next(t), "2024_01_05_09_05_07_006");
  EXPECT_EQ(seq.Next(Time(2024, 1, 5, 9, 5, 8, 0)), "2024_01_05_09_05_08_000");
}

TEST(TimeStamp, MovingOnCarriesIntoTheNextDayAndYear) {
  CTimeStampSequence seq;
  const SYSTEMTIME t = Time(2023, 12, 31, 23, 59, 59, 999);
  // The first call only sets the last stamp. The second has to add a millisecond to it, which
  // carries through every field; in the leap year below the carry stops at 29 February.
  seq.Next(t);
  EXPECT_EQ(seq.Next(t), "2024_01_01_00_00_00_000");
  CTimeStampSequence leap;
  const SYSTEMTIME f = Time(2024, 2, 28, 23, 59, 59, 999);
  leap.Next(f);
  EXPECT_EQ(leap.Next(f), "2024_02_29_00_00_00_000");
}

TEST(TimeStamp, ClockGoingBackStillGivesNewIds) {
  CTimeStampSequence seq;
  seq.Next(Time(2024, 6, 1, 12, 0, 0, 500));
  // The clock is an hour behind the last stamp, so the answer is built from that stamp and not
  // from the clock: 500 plus 1 gives 501.
  EXPECT_EQ(seq.Next(Time(2024, 6, 1, 11, 0, 0, 0)), "2024_06_01_12_00_00_501");
}

TEST(TimeStamp, HelperStampsAreUnique) {
  CJsonFileHelper json;
  std::set<std::string> seen;
  // The loop asks far faster than once a millisecond, so most stamps have to be moved on. insert()
  // reports false in second for a stamp seen before.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(seen.insert(json.MakeTimeStamp()).second);
  EXPECT_EQ(seen.begin()->size(), std::string("2024_01_05_09_05_07_004").size());
}

}  // namespace

namespace {

TEST(JsonRead, AFolderReadsAsNull) {
  TempDir dir;
  CJsonFileHelper json;
  // Linux lets a folder be opened for reading and fails only when it is read, so a successful open
  // does not yet mean that there is text.
  EXPECT_EQ(json.readjsonFile(dir.Folder()), "");
  EXPECT_TRUE(json.ReadJson(dir.Folder()).isNull());
}

// A pipe that nobody writes to, named where a document was expected, reads as nothing at once;
// opening it the ordinary way would wait for a writer forever.
TEST(JsonRead, APipeWithoutWriterReadsAsNullAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Native("pipe").c_str(), 0600), 0);
  CJsonFileHelper json;
  // The read runs on its own thread so that the test can give up waiting after ten seconds instead
  // of hanging with it.
  auto read = std::async(std::launch::async, [&] { return json.readjsonFile(dir.Path("pipe")); });
  const bool returned = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!returned) {
    // Lets a reader stuck in its open go on, so that the test can end.
    const int writer = ::open(dir.Native("pipe").c_str(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(read.get(), "");
  // This has to be an ASSERT: the next line reads the pipe on the test's own thread, where a read
  // that waits for a writer would never be released.
  ASSERT_TRUE(returned) << "the read waited for a writer";
  EXPECT_TRUE(json.ReadJson(dir.Path("pipe")).isNull());
}

}  // namespace

namespace {

// Nested(2) gives "[[]]". The brackets are balanced, so the depth is the only thing that can make
// the text unreadable.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Documents nested past the parser's depth limit read as malformed instead of ending the program.
TEST(JsonRead, DeepNestingReadsAsNull) {
  TempDir dir;
  CJsonFileHelper json;
  // Each depth is tried inside a member of a file and directly as text. The depth of 100 after the
  // loop shows that ordinary nesting is still accepted.
  for (const int depth : {2000, 100000}) {
    dir.Write("deep.json", "{\"Device\":" + Nested(depth) + "}");
    EXPECT_TRUE(json.ReadJson(dir.Path("deep.json")).isNull()) << depth;
    EXPECT_TRUE(CJsonFileHelper::ParseText(Nested(depth)).isNull()) << depth;
  }
  EXPECT_TRUE(CJsonFileHelper::ParseText(Nested(100)).isArray());
}

TEST(JsonRead, SizeLimitOfTheCaller) {
  TempDir dir;
  CJsonFileHelper json;
  dir.Write("a.json", "{\"a\" : 12345}");
  // The text is exactly 13 bytes long, so the limit is inclusive. One byte less gives null, not a
  // document parsed from the first 12 bytes.
  EXPECT_EQ(json.ReadJson(dir.Path("a.json"), 13)["a"].asInt(), 12345);
  EXPECT_TRUE(json.ReadJson(dir.Path("a.json"), 12).isNull());
}

// Two member names that differ only after a zero stay two members through a save and a load.
TEST(JsonWrite, MemberNamesWithAZeroKeepTheirWholeName) {
  TempDir dir;
  CJsonFileHelper json;
  Json::Value v;
  v[std::string("a\0b", 3)] = 1;
  v["a"] = 2;
  v["list"].append(Json::Value(Json::objectValue))[std::string("\0", 1)] = "zero";
  // The literal is split because "\x7f0" would be read as one longer hex escape. The name is an
  // ordinary one and must come back unchanged.
  v["\x7f" "0zero-name-0"] = "looks like a placeholder";
  ASSERT_EQ(json.WriteJson(dir.Path("z.json"), v), 0);
  const Json::Value back = json.ReadJson(dir.Path("z.json"));
  EXPECT_EQ(back, v) << dir.Read("z.json");
  // A writer that ended names at the zero would merge "a\0b" with "a" and leave three members
  // instead of four.
  EXPECT_EQ(back.size(), 4u);
  EXPECT_NE(dir.Read("z.json").find("\"a\\u0000b\" : 1"), std::string::npos);
}

// No case sets both existing and linkTarget. With neither, nothing is at the path before the save.
struct ModeCase {
  const char* what;
  bool existing;          // a regular file at the path beforehand
  const char* linkTarget; // or a symbolic link there, to this
};

// A regular file keeps its mode; a new file, and the file that replaces a link, get the user's
// default mode (0666 less the umask), whatever the link points at.
TEST(JsonWrite, ModeOfTheWrittenFile) {
  // The umask belongs to the whole process, so it is fixed for the test and put back at the end.
  // With 022 a new file gets 0666 less 022, which is 0644.
  const mode_t oldMask = ::umask(022);
  const ModeCase cases[] = {
      {"new file", false, nullptr},
      {"existing file", true, nullptr},
      {"link to a device node", false, "/dev/null"},
      {"link to a missing file", false, "/nonexistent/x"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    CJsonFileHelper json;
    if (c.existing) {
      dir.Write("p.json", "{}");
      // 0604 differs from the default of 0644, so the check can tell a mode that was kept from one
      // that was newly given.
      ASSERT_EQ(::chmod(dir.Native("p.json").c_str(), 0604), 0);
    }
    if (c.linkTarget != nullptr) {
      ASSERT_EQ(::symlink(c.linkTarget, dir.Native("p.json").c_str()), 0);
    }
    ASSERT_EQ(json.WriteJson(dir.Path("p.json"), Json::Value(1)), 0);
    struct stat st{};
    // lstat looks at the path itself. stat would follow a link that was still there and describe
    // its target instead.
    ASSERT_EQ(::lstat(dir.Native("p.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, c.existing ? 0604u : 0644u);
  }
  ::umask(oldMask);
}

TEST(JsonFiles, WhatAFileHolds) {
  TempDir dir;
  dir.Write("empty", "");
  dir.Write("full", "x");
  ASSERT_EQ(::mkfifo(dir.Native("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(CJsonFileHelper::HoldsSomething(dir.Path("missing")));
  EXPECT_FALSE(CJsonFileHelper::HoldsSomething(dir.Path("empty")));
  EXPECT_TRUE(CJsonFileHelper::HoldsSomething(dir.Path("full")));
  // A pipe has no size to go by, yet it counts as holding something. Only a missing or an empty
  // file does not.
  EXPECT_TRUE(CJsonFileHelper::HoldsSomething(dir.Path("pipe")));
  CJsonFileHelper json;
  const CDuiString aside = json.KeepAside(dir.Path("full"));
  ASSERT_FALSE(aside.IsEmpty());
  EXPECT_FALSE(dir.Exists("full"));
  // KeepAside returns a full path, while Read takes a name inside the folder. The name is put
  // together again from the title, which has lost the last extension, and the part after
  // ".broken-", whose length is 8.
  EXPECT_EQ(dir.Read(WideToUtf8(json.GetFileTitle(aside)) + ".broken-" +
                     WideToUtf8(aside).substr(WideToUtf8(aside).rfind(".broken-") + 8)),
            "x");
  EXPECT_TRUE(json.KeepAside(dir.Path("missing")).IsEmpty());
}

// Only the program's own temporaries whose writer has ended are removed.
TEST(JsonFiles, StaleTemporariesAreRemoved) {
  TempDir dir;
  std::filesystem::create_directories(dir.Root() / "sub");
  // A child that exits at once gives a process id that belonged to a real process which has ended.
  // It leaves through _exit so that it does not run the parent's cleanup.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  // The wait is needed because a child that has ended keeps its id until it is collected, and
  // would still seem to exist. A signal can interrupt the wait, so it is repeated.
  while (::waitpid(ended, nullptr, 0) < 0 && errno == EINTR) {
  }
  const std::string gone = std::to_string(ended);
  const std::string self = std::to_string(::getpid());
  // The flag tells whether the file must go. Names with and without a number after the process id
  // are covered, and one lies in a subfolder, so the search has to descend.
  const std::vector<std::pair<std::string, bool>> files = {
      {"p.json.tmp-" + gone + "-0", true},
      {"sub/settings.json.tmp-" + gone, true},
      {"p.json.tmp-" + self + "-3", false},       // a save of this process under way
      {"p.json.tmp-1", false},                    // init runs for ever
      {"p.json.tmp-" + gone + "-x", false},       // not one of ours
      {"notes.tmp", false},
      {"p.json", false},
  };
  for (const auto& [name, stale] : files) dir.Write(name, "{}");
  EXPECT_EQ(CJsonFileHelper::RemoveStaleTemporaries(dir.Root().string()), 2);
  for (const auto& [name, stale] : files) EXPECT_EQ(dir.Exists(name), !stale) << name;
}

}  // namespace
