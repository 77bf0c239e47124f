#include "shell/commands.hpp"
#include "shell/file_commands.hpp"
#include "shell/temp_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <grp.h>
#include <latch>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vk::shell;
using vk::testing::Entries;
using vk::testing::FileSizeLimit;
using vk::testing::listEntries;
using vk::testing::makeEntries;
using vk::testing::readFile;
using vk::testing::returnsWithinASecond;
using vk::testing::TempDir;
using vk::testing::writeFile;
namespace fs = std::filesystem;

namespace {

std::string readOk(const std::string& path) {
  auto r = readTextFile(path);
  if (auto* e = std::get_if<FileError>(&r)) ADD_FAILURE() << e->message;
  return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : "";
}

std::string readError(const std::string& path) {
  auto r = readTextFile(path);
  if (std::holds_alternative<std::string>(r)) {
    ADD_FAILURE() << "read succeeded";
    return "";
  }
  return std::get<FileError>(r).message;
}

// "" when the save worked, else its message; "blocked" when it did not return within a second.
std::string saveResult(const std::string& path, const std::string& text) {
  auto r = returnsWithinASecond([path, text] { return writeTextFile(path, text); });
  if (!r) return "blocked";
  return *r ? (*r)->message : "";
}

// The file's text, or "! " and the error; "blocked" when the read did not return within a second.
std::string loadResult(const std::string& path) {
  auto r = returnsWithinASecond([path] { return readTextFile(path); });
  if (!r) return "blocked";
  if (auto* e = std::get_if<FileError>(&*r)) return "! " + e->message;
  return std::get<std::string>(*r);
}

constexpr uid_t NOBODY = 65534;

// saveResult for a user without root's privileges: when the tests run as root, the save runs in a
// child process that has given them up.
std::string saveAsUser(const std::string& path, const std::string& text) {
  if (::geteuid() != 0) return saveResult(path, text);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(2);
    auto err = writeTextFile(path, text);
    std::string message = err ? err->message : "";
    bool sent = ::write(pipeFds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the unprivileged save did not run";
  return message;
}

}  // namespace

TEST(WriteTextFile, WritesExactBytesAndReplacesWholeFile) {
  TempDir dir;
  std::string path = dir.file("Beacon_Velkar.json");
  // Line ends, a NUL and non-ASCII text pass through untouched, with no byte-order mark.
  std::string text = "{\r\n  \"name\": \"Bea\u00e7on \u2212 \U0001F680\"\n}\n";
  text.push_back('\0');
  ASSERT_FALSE(writeTextFile(path, text));
  EXPECT_EQ(readFile(path), text);
  ASSERT_FALSE(writeTextFile(path, "{}"));
  EXPECT_EQ(readFile(path), "{}");  // no tail of the longer old text
  ASSERT_FALSE(writeTextFile(path, ""));
  EXPECT_EQ(listEntries(dir.path()), (Entries{{"Beacon_Velkar.json", "file:"}}));
  // The replaced file keeps the old one's permissions, and its owner where the writer may give it.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), NOBODY, NOBODY), 0);
  }
  ASSERT_FALSE(writeTextFile(path, "{}"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, root ? NOBODY : ::geteuid());
  // A name at the length limit still gets a temporary beside it.
  std::string longPath = dir.file(std::string(250, 'n') + ".json");
  ASSERT_FALSE(writeTextFile(longPath, "long"));
  EXPECT_EQ(readFile(longPath), "long");
}

// Only a regular file, or the one a link leads to, is replaced; every other entry in the folder,
// whatever its name, stays as it was, and nothing is left behind.
TEST(WriteTextFile, ReplacesOnlyTheFileAndKeepsItsNeighbours) {
  struct Case {
    const char* what;
    Entries before;
    std::string error;  // after the path and ": "; "" when the save works
    Entries after;      // when the save works
  };
  const Case cases[] = {
      {"neighbour .tmp is a file",
       {{"save.json", "file:old"}, {"save.json.tmp", "file:player's"}},
       "",
       {{"save.json", "file:new"}, {"save.json.tmp", "file:player's"}}},
      {"neighbour .tmp is a link",
       {{"other.txt", "file:other"}, {"save.json", "file:old"}, {"save.json.tmp", "link:other.txt"}},
       "",
       {{"other.txt", "file:other"}, {"save.json", "file:new"}, {"save.json.tmp", "link:other.txt"}}},
      {"neighbour .tmp is a pipe",
       {{"save.json.tmp", "fifo"}},
       "",
       {{"save.json", "file:new"}, {"save.json.tmp", "fifo"}}},
      {"neighbour .tmp is a folder",
       {{"save.json.tmp", "dir"}, {"save.json.tmp/keep", "file:k"}},
       "",
       {{"save.json", "file:new"}, {"save.json.tmp", "dir"}, {"save.json.tmp/keep", "file:k"}}},
      {"link to a file in another folder",
       {{"real", "dir"}, {"real/save.json", "file:old"}, {"save.json", "link:real/save.json"}},
       "",
       {{"real", "dir"}, {"real/save.json", "file:new"}, {"save.json", "link:real/save.json"}}},
      {"link to a link",
       {{"mid.json", "link:real.json"}, {"real.json", "file:old"}, {"save.json", "link:mid.json"}},
       "",
       {{"mid.json", "link:real.json"}, {"real.json", "file:new"}, {"save.json", "link:mid.json"}}},
      {"dangling link", {{"save.json", "link:gone.json"}}, "the link points to a file that does not exist", {}},
      {"link to a folder", {{"save.json", "link:sub"}, {"sub", "dir"}, {"sub/keep", "file:k"}}, "Is a directory", {}},
      {"folder", {{"save.json", "dir"}, {"save.json/keep", "file:k"}}, "Is a directory", {}},
      {"pipe", {{"save.json", "fifo"}}, "not a regular file", {}},
      {"link to a pipe", {{"pipe", "fifo"}, {"save.json", "link:pipe"}}, "not a regular file", {}},
      {"write-protected file", {{"save.json", "readonly:old"}}, "the file is read-only", {}},
      {"link to a write-protected file",
       {{"real.json", "readonly:old"}, {"save.json", "link:real.json"}},
       "the file is read-only",
       {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    makeEntries(dir.path(), c.before);
    std::string path = dir.file("save.json");
    std::string got = saveResult(path, "new");
    if (c.error.empty()) {
      EXPECT_EQ(got, "") << c.what;
      EXPECT_EQ(listEntries(dir.path()), c.after) << c.what;
    } else {
      EXPECT_EQ(got, path + ": " + c.error) << c.what;
      EXPECT_EQ(listEntries(dir.path()), c.before) << c.what;
    }
  }
}

TEST(WriteTextFile, FailuresKeepTheOldFileAndLeaveNothing) {
  TempDir dir;
  // A missing folder: the temporary file cannot be made.
  std::string missing = dir.file("nowhere/a.json");
  EXPECT_EQ(saveResult(missing, "x"), missing + ": No such file or directory");

  // A full disk while the text is written.
  std::string path = dir.file("save.json");
  makeEntries(dir.path(), {{"save.json", "file:old"}});
  std::optional<FileError> err;
  {
    FileSizeLimit full(16);
    err = writeTextFile(path, std::string(64, 'n'));
  }
  ASSERT_TRUE(err);
  EXPECT_EQ(err->message, path + ": File too large");
  EXPECT_EQ(listEntries(dir.path()), (Entries{{"save.json", "file:old"}}));
}

// The folder's permissions and the file's own decide, for a user that root's privileges do not
// carry past them.
TEST(WriteTextFile, UnwritableFolderOrFileKeepsOldFile) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);  // the unprivileged writer reaches it and may write in it
  makeEntries(dir.path(), {{"locked", "dir"}, {"locked/save.json", "file:old"}, {"theirs.json", "file:old"}});
  ASSERT_EQ(::chmod(dir.file("locked/save.json").c_str(), 0666), 0);  // the file allows it, the folder not
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir.file("theirs.json").c_str(), 0644), 0);
  Entries before = listEntries(dir.path());
  std::string locked = dir.file("locked/save.json");
  EXPECT_EQ(saveAsUser(locked, "new"), locked + ": Permission denied");
  // A file of root's that nobody else may write, in a folder anyone may write: the move could
  // replace it, but the file says no.
  if (::geteuid() == 0) {
    std::string theirs = dir.file("theirs.json");
    EXPECT_EQ(saveAsUser(theirs, "new"), theirs + ": the file is read-only");
  }
  EXPECT_EQ(listEntries(dir.path()), before);
}

TEST(WriteTextFile, ConcurrentSavesLeaveOneWhole) {
  TempDir dir;
  std::string path = dir.file("save.json");
  const std::string texts[2] = {std::string(200'000, 'a'), std::string(50, 'b')};
  for (int round = 0; round < 20; ++round) {
    std::latch start(2);
    std::optional<FileError> errors[2];
    std::thread writers[2];
    for (int i = 0; i < 2; ++i)
      writers[i] = std::thread([&, i] {
        start.arrive_and_wait();
        errors[i] = writeTextFile(path, texts[i]);
      });
    for (auto& w : writers) w.join();
    ASSERT_FALSE(errors[0] || errors[1]) << "round " << round;
    std::string got = readFile(path);
    ASSERT_TRUE(got == texts[0] || got == texts[1])
        << "round " << round << ": " << got.size() << " bytes from " << got.front() << " to " << got.back();
  }
  EXPECT_EQ(listEntries(dir.path()).size(), 1u);
}

TEST(ReadTextFile, SizeLimitIsTwentyFiveMebibytes) {
  TempDir dir;
  std::string path = dir.file("big.json");
  std::string text(READ_LIMIT, 'a');
  writeFile(path, text);
  EXPECT_EQ(readOk(path).size(), READ_LIMIT);
  text.push_back('a');
  writeFile(path, text);
  EXPECT_EQ(readError(path), "File is larger than 25 MB.");
}

TEST(ReadTextFile, ErrorsUsePathAndReason) {
  TempDir dir;
  std::string missing = dir.file("gone.json");
  EXPECT_EQ(readError(missing), missing + ": No such file or directory");
  std::string bad = dir.file("bad.json");
  writeFile(bad, "{\"name\": \"caf\xe9\"}");  // Latin-1, not UTF-8
  EXPECT_EQ(readError(bad), bad + ": the file is not valid UTF-8 text");
}

TEST(ReadTextFile, ReadsWhatWasWritten) {
  TempDir dir;
  std::string path = dir.file("a.json");
  std::string text = "\xef\xbb\xbf{\"a\": \"\u00b7\"}\r\n";  // a byte-order mark is the file's own
  writeFile(path, text);
  EXPECT_EQ(readOk(path), text);
  writeFile(path, "");
  EXPECT_EQ(readOk(path), "");
}

TEST(ReadTextFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  struct Case {
    const char* what;
    Entries entries;
    std::string result;  // the text, or "! " and the error after the path and ": "
  };
  const Case cases[] = {
      {"pipe without a writer", {{"save.json", "fifo"}}, "! not a regular file"},
      {"link to a pipe", {{"pipe", "fifo"}, {"save.json", "link:pipe"}}, "! not a regular file"},
      {"folder", {{"save.json", "dir"}}, "! Is a directory"},
      {"dangling link", {{"save.json", "link:gone.json"}}, "! No such file or directory"},
      {"link to a file", {{"real.json", "file:{}"}, {"save.json", "link:real.json"}}, "{}"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    makeEntries(dir.path(), c.entries);
    std::string path = dir.file("save.json");
    std::string want = c.result.rfind("! ", 0) == 0 ? "! " + path + ": " + c.result.substr(2) : c.result;
    EXPECT_EQ(loadResult(path), want) << c.what;
    EXPECT_EQ(listEntries(dir.path()), c.entries) << c.what;
  }
}

TEST(FileCommands, DevicesAreNeitherReplacedNorRead) {
  TempDir dir;
  // Root makes a device of its own here; anyone else uses /dev/null, which only root could replace.
  std::string device = "/dev/null";
  Entries entries;
  if (::geteuid() == 0) {
    device = dir.file("null");
    entries["null"] = "device";
  }
  entries["save.json"] = "link:" + device;
  makeEntries(dir.path(), entries);
  for (const std::string& path : {device, dir.file("save.json")}) {
    EXPECT_EQ(saveResult(path, "new"), path + ": not a regular file");
    EXPECT_EQ(loadResult(path), "! " + path + ": not a regular file");
  }
  struct stat st {};
  ASSERT_EQ(::stat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(listEntries(dir.path()), entries);
}

TEST(Utf8, AcceptsWellFormedAndRefusesTheRest) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xc3\xa9 \xe2\x88\x92 \xf0\x9f\x9a\x80 \xf4\x8f\xbf\xbf", true},  // 2-, 3-, 4-byte, U+10FFFF
      {"\xc3", false},                                                    // cut short
      {"\xc0\xaf", false},                                                // overlong
      {"\xe0\x80\xaf", false},                                            // overlong
      {"\xed\xa0\x80", false},                                            // surrogate
      {"\xf4\x90\x80\x80", false},                                        // past U+10FFFF
      {"\x80", false},                                                    // stray continuation
      {"\xe2\x88", false},
      {"\xff", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

// ---- the command queue ----

namespace {

// Dialogs that answer only when the test says so.
class HeldDialogs : public FileDialogs {
 public:
  void saveFile(const SaveDialogOptions& o, PathCallback done) override {
    lastSave = o;
    pending = std::move(done);
  }
  void openFile(const OpenDialogOptions& o, PathCallback done) override {
    lastOpen = o;
    pending = std::move(done);
  }
  SaveDialogOptions lastSave;
  OpenDialogOptions lastOpen;
  PathCallback pending;
};

std::string request(const char* cmd, nlohmann::json args) {
  return nlohmann::json{{"cmd", cmd}, {"args", std::move(args)}}.dump();
}

}  // namespace

TEST(Commands, AnswersInOrderOneAtATime) {
  TempDir dir;
  HeldDialogs dialogs;
  Commands commands(dialogs);
  std::string path = dir.file("Beacon_Velkar.json");
  std::vector<std::string> log;
  auto record = [&](std::string tag) {
    return [&log, tag](Answer a) { log.push_back(tag + (a.ok ? ":" + a.value.value_or("null") : "!" + a.error)); };
  };

  commands.submit(request("save_dialog", {{"title", "Save character"},
                                          {"defaultPath", "Beacon_Velkar.json"},
                                          {"filters", {{{"name", "Character (.json)"}, {"extensions", {"json"}}}}}}),
                  record("save"));
  // While the dialog is open, later requests wait their turn.
  commands.submit(request("write_text_file", {{"path", path}, {"contents", "first"}}), record("w1"));
  commands.submit(request("write_text_file", {{"path", path}, {"contents", "second"}}), record("w2"));
  commands.submit(request("read_text_file", {{"path", path}}), record("r"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(dialogs.lastSave.title, "Save character");
  EXPECT_EQ(dialogs.lastSave.defaultPath, "Beacon_Velkar.json");
  ASSERT_EQ(dialogs.lastSave.filters.size(), 1u);
  EXPECT_EQ(dialogs.lastSave.filters[0].name, "Character (.json)");
  EXPECT_EQ(dialogs.lastSave.filters[0].extensions, std::vector<std::string>{"json"});

  dialogs.pending(path);
  EXPECT_EQ(log, (std::vector<std::string>{"save:" + path, "w1:null", "w2:null", "r:second"}));

  // A cancelled open dialog answers null, which is not an error.
  commands.submit(request("open_dialog", {{"title", "Load character"}, {"multiple", false}}), record("open"));
  EXPECT_EQ(dialogs.lastOpen.title, "Load character");
  dialogs.pending(std::nullopt);
  EXPECT_EQ(log.back(), "open:null");
}

TEST(Commands, HandsTheOpenedFileOverOnce) {
  HeldDialogs dialogs;
  Commands commands(dialogs);
  std::vector<std::string> log;
  auto take = [&] {
    commands.submit(request("opened_file", nlohmann::json::object()),
                    [&log](Answer a) { log.push_back(a.ok ? a.value.value_or("null") : "!" + a.error); });
  };
  take();
  commands.offerFile("/home/ana/Old_Velkar.json");
  commands.offerFile("/home/ana/Beacon_Velkar.json");  // a second start before the page asked
  take();
  take();
  EXPECT_EQ(log, (std::vector<std::string>{"null", "/home/ana/Beacon_Velkar.json", "null"}));
}

TEST(Commands, RefusesMalformedRequests) {
  HeldDialogs dialogs;
  Commands commands(dialogs);
  struct Case {
    std::string request;
    std::string error;
  };
  const Case cases[] = {
      {"not json", "the request is not valid JSON"},
      {"[1]", "the request is not an object"},
      {request("format_disk", nlohmann::json::object()), "unknown request format_disk"},
      {request("read_text_file", nlohmann::json::object()), "missing argument path"},
      {request("read_text_file", {{"path", 7}}), "argument path must be text"},
      {request("read_text_file", {{"path", "notes.json"}}), "notes.json: not an absolute path"},
      {request("write_text_file", {{"path", "/tmp/x.json"}}), "missing argument contents"},
      {request("write_text_file", {{"path", std::string("/tmp/a\0b", 8)}, {"contents", ""}}),
       "the path holds a NUL character"},
      {request("open_dialog", {{"multiple", true}}), "only one file can be chosen"},
      {request("save_dialog", {{"filters", "json"}}), "argument filters must be a list"},
  };
  for (const Case& c : cases) {
    std::optional<Answer> got;
    commands.submit(c.request, [&](Answer a) { got = a; });
    ASSERT_TRUE(got) << c.request;
    EXPECT_FALSE(got->ok) << c.request;
    EXPECT_EQ(got->error, c.error) << c.request;
  }
  EXPECT_FALSE(dialogs.pending);  // no dialog was opened by a bad request
}
