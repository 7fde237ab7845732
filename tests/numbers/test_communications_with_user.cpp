/*
 * Checks the dialogues that ask a user for single characters, strings and file names, by feeding
 * scripted input to them and comparing the printed text exactly. Each dialogue runs as an action
 * inside transcript, whose result is compared with the expected messages, and an end_error raised
 * by the action passes through it. The file tests run in a fixture with a fresh folder, prepare
 * files with write_file and read them back with contents. A file must be closed before it is read
 * back or its variable is used again. Access rights are checked in a child process, since they
 * would not hold for the superuser.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogue_transcript.hpp"
#include "numbers/communications_with_user.hpp"

namespace test_communications_with_user {

using namespace quellix;
using namespace quellix::text_files;
using namespace quellix::communications_with_user;
namespace fs = std::filesystem;

// Printed once for each string asked for, so the number of prompts in an expected text is the
// number of names the dialogue read.
const std::string prompt = "Give a string of characters : ";
// Printed once for each refused answer, without a line end. As the input is not echoed, two
// refusals give this text twice in a row.
const std::string invalid = "Invalid alternative.  Please try again : ";

using quellix_test::transcript;

// Gives the whole file as one string, line ends included, which reading it with get_line would not
// show. An empty file gives the empty string.
std::string contents(const std::string& name) {
  file_type f;
  open(f, file_mode::in_file, name);
  std::string text;
  // The character is kept in an int so that the negative value at the end of the file stays
  // distinct from every character. look does not move on, so without skip the loop would see the
  // same character forever.
  for (int c = f.look(); c >= 0; c = f.look()) {
    text.push_back(static_cast<char>(c));
    f.skip();
  }
  close(f);
  return text;
}

// Writes the text as it stands and adds no line end, so callers give their own. It also closes the
// file, so that a dialogue can open it at once.
void write_file(const std::string& name, const std::string& text) {
  file_type f;
  create(f, file_mode::out_file, name);
  put(f, text);
  close(f);
}

// Each test works in a folder of its own (tests run in parallel).
class Dialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // short: a name read from the user has at most 80 characters
    static int count = 0;
    // The process number keeps parallel processes apart, and the count keeps apart the tests of
    // one process.
    dir_ = fs::path(::testing::TempDir()) /
           ("qxd" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    // Process numbers come round again, so a folder left by an earlier run that broke off may bear
    // the same name. Old files in it would bring up questions the tests do not expect.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The unprivileged user of holds_without_privileges creates files here too, and the rights
    // given at creation depend on the umask.
    fs::permissions(dir_, fs::perms::all);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST(AskYesOrNo, RefusesOtherAnswersAndPassesOverEmptyLines) {
  char answer = 0;
  // The x is refused, the empty line is passed over without a message, and Y is refused because
  // capitals do not count. Then yes is accepted for its first character, which makes two refusals,
  // and the n is left unread.
  const std::string out = transcript("x\n\nY\nyes\nn\n", [&] { answer = ask_yes_or_no(); });
  EXPECT_EQ(answer, 'y');
  EXPECT_EQ(out, invalid + invalid);
}

TEST(AskYesOrNo, TheRestOfTheLineIsSkipped) {
  std::string answers;
  // The three calls share one input. Were the rest of a line left in place, the second call would
  // meet the "o" of "no thanks" instead of the "y" of the next line.
  const std::string out = transcript("no thanks\nyes, please\n  y\ny\n", [&] {
    answers += ask_yes_or_no();
    answers += ask_yes_or_no();
    answers += ask_yes_or_no();
  });
  EXPECT_EQ(answers, "nyy");
  EXPECT_EQ(out, invalid);  // "  y" gives the blank, which is refused
}

TEST(AskYesOrNo, EndOfInputRaisesEndError) {
  // Four ways to run out of input: nothing at all, empty lines only, a refused answer with nothing
  // after it, and a refused answer without a line end.
  for (const char* input : {"", "\n\n", "x\n", "Y"}) {
    EXPECT_THROW(transcript(input, [] { ask_yes_or_no(); }), end_error) << input;
  }
  // the last answer counts also without a final line end
  char answer = 0;
  transcript("n", [&] { answer = ask_yes_or_no(); });
  EXPECT_EQ(answer, 'n');
}

TEST(AskAlternative, ReadsUntilAValidCharacter) {
  char answer = 0;
  const std::string out = transcript("7\n2\n", [&] { answer = ask_alternative("0123"); });
  EXPECT_EQ(answer, '2');
  EXPECT_EQ(out, invalid);
  EXPECT_THROW(transcript("9\n8\n", [] { ask_alternative("0123"); }), end_error);
}

TEST(AskAlternative, WithAPrefix) {
  // The answer has two characters: the prefix and the character after it, or the single character
  // and a blank. Only the character beside the prefix has to be in valid, and retries is the
  // number of refusals expected.
  struct {
    const char* input;
    const char* valid;
    const char* answer;
    int retries;
  } cases[] = {
      {"i2\n", "0123456789", "i2", 0},
      {" 3\n", "0123456789", "3 ", 0},
      {"  i   7 \n", "0123456789", "i7", 0},
      {"i\ni5\n", "0123456789", "i5", 1},  // a lone prefix is refused ...
      {"i\n", " 01", "i ", 0},             // ... unless the blank is valid
      {"\n4\n", "0123456789", "4 ", 1},    // an empty line is an answer, and refused
      {"x\ni\n5\n", "0123456789", "5 ", 2},
      {"ix\n", "0123456789x", "ix", 0},
      {"i\n5\n", "0123456789i", "5 ", 1},  // after the prefix only the second counts
      // a line of more than 10 characters: the rest is the next answer
      {"          7\n", "0123456789", "7 ", 1},
      {"i234567890123\n", "0123456789", "i2", 0},
  };
  // In the case of ten blanks and a 7, the first read takes the ten blanks and is refused, and the
  // second finds the 7, hence one retry. In "i234567890123" the first ten characters already begin
  // with a valid i2, so nothing is refused.
  for (const auto& c : cases) {
    std::string answer;
    const std::string out = transcript(c.input, [&] { answer = ask_alternative(c.valid, 'i'); });
    EXPECT_EQ(answer, c.answer) << c.input;
    std::string expected;
    for (int k = 0; k < c.retries; ++k) expected += invalid;
    EXPECT_EQ(out, expected) << c.input;
  }
  EXPECT_THROW(transcript("x\n", [] { ask_alternative("01", 'i'); }), end_error);
  EXPECT_THROW(transcript("", [] { ask_alternative("01", 'i'); }), end_error);
}

TEST(ReadLine, ReadsAtMostTheGivenNumberOfCharactersOfALine) {
  file_type f;
  // The first line has 12 characters, so with a limit of 10 it takes two reads, and the second
  // read ends at the line end.
  open_string(f, "0123456789ab\n0123456789\n\nend");
  EXPECT_EQ(read_line(f, 10), "0123456789");
  EXPECT_EQ(read_line(f, 10), "ab");          // the rest of the longer line
  EXPECT_EQ(read_line(f, 10), "0123456789");  // a line that fits, with its line end
  EXPECT_EQ(read_line(f, 10), "");
  // This tells whether the line of exactly 10 characters took its line end along. Had it not, the
  // read before would have used up that line end, and this one would give the empty line instead
  // of "en".
  EXPECT_EQ(read_line(f, 2), "en");
  EXPECT_EQ(read_line(f, 2), "d");
  // The end of the input is an error only when no character is left: the "d" before it, which has
  // no line end, was still given.
  EXPECT_THROW(read_line(f, 2), end_error);
}

TEST(ReadString, ReadsOneLineOfAtMost80Characters) {
  const std::string long_line(85, 'a');
  const std::string line80(80, 'b');
  std::string first, second, third, fourth, fifth;
  // Five reads cover four lines, because the 85 characters are split into 80 and 5. The line of
  // exactly 80 takes one read, and "next" stays unread.
  const std::string input = "file name.txt\n\n" + long_line + "\n" + line80 + "\nnext\n";
  const std::string out = transcript(input, [&] {
    first = read_string();
    second = read_string();
    third = read_string();
    fourth = read_string();
    fifth = read_string();
  });
  EXPECT_EQ(first, "file name.txt");
  EXPECT_EQ(second, "");
  EXPECT_EQ(third, std::string(80, 'a'));
  EXPECT_EQ(fourth, "aaaaa");
  EXPECT_EQ(fifth, line80);
  EXPECT_EQ(out, prompt + prompt + prompt + prompt + prompt);
  EXPECT_THROW(transcript("", [] { read_string(); }), end_error);
  std::string got;
  transcript("last", [&] { got = read_string(); });
  EXPECT_EQ(got, "last");
}

TEST_F(Dialogue, ReadNameAndOpenFileRetriesUntilTheFileOpens) {
  const std::string missing = path("missing.txt"), there = path("there.txt");
  write_file(there, "contents\n");
  file_type file;
  link_to_string name;
  // Three names are tried in turn: one that does not exist, the folder itself, and a file that can
  // be read. Each failure gives its own message and then a new prompt.
  const std::string out = transcript(missing + "\n" + dir_.string() + "\n" + there + "\n",
                                     [&] { read_name_and_open_file(file, name); });
  EXPECT_EQ(out, prompt + "The file " + missing + " could not be found, please try again...\n" +
                     prompt + "File is not readable, please try again...\n" + prompt);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(*name, there);
  ASSERT_TRUE(is_open(file));
  EXPECT_EQ(get_line(file), "contents");
  close(file);
  // An attempt to open a missing file for reading must not create it.
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(Dialogue, ReadNameAndOpenFileRaisesEndErrorAtTheEndOfInput) {
  file_type file;
  EXPECT_THROW(transcript(path("missing") + "\n", [&] { read_name_and_open_file(file); }),
               end_error);
  // After the failed dialogue the file is left closed, so the caller has nothing to close.
  EXPECT_FALSE(is_open(file));
}

TEST_F(Dialogue, NamesAreTakenLiterally) {
  // what the user types is the name of the file: no expansion of any kind
  const std::string odd = path("a b;$(echo x)*.txt");
  write_file(odd, "odd\n");
  file_type file;
  link_to_string name;
  transcript(odd + "\n", [&] { read_name_and_open_file(file, name); });
  EXPECT_EQ(*name, odd);
  EXPECT_EQ(get_line(file), "odd");
  close(file);
}

TEST_F(Dialogue, ReadNameAndCreateFileAsksBeforeDestroying) {
  const std::string old = path("old.txt"), fresh = path("new.txt");
  write_file(old, "keep me\n");
  file_type file;
  link_to_string name;
  // The n sends the dialogue back to asking for a name, so the prompt follows right after the
  // question.
  std::string out =
      transcript(old + "\nn\n" + fresh + "\n", [&] { read_name_and_create_file(file, name); });
  EXPECT_EQ(out, prompt + "There exists already a file named " + old + "\n" +
                     "Do you want to destroy this file ? (y/n) " + prompt);
  EXPECT_EQ(*name, fresh);
  put_line(file, "written");
  close(file);
  EXPECT_EQ(contents(old), "keep me\n");
  EXPECT_EQ(contents(fresh), "written\n");

  // The answer "maybe" is refused and only the message for an invalid alternative appears: the
  // question is not repeated. The y then empties the file, although nothing is written to it.
  out = transcript(old + "\nmaybe\ny\n", [&] { read_name_and_create_file(file); });
  EXPECT_EQ(out, prompt + "There exists already a file named " + old + "\n" +
                     "Do you want to destroy this file ? (y/n) " + invalid);
  close(file);
  EXPECT_EQ(contents(old), "");  // emptied
}

TEST_F(Dialogue, ReadNameAndCreateFileTellsWhyItCannotCreate) {
  const std::string no_folder = path("no/such/folder.txt"), fine = path("fine.txt");
  file_type file;
  // Four names are read: one in a folder that does not exist, the folder itself, an empty line and
  // a usable name. The folder is reported as in use, without the question about destroying, and
  // the empty name gets the same message as the wrong folder.
  const std::string out = transcript(no_folder + "\n" + dir_.string() + "\n\n" + fine + "\n",
                                     [&] { read_name_and_create_file(file); });
  const std::string wrong_dir =
      "Could not create file, perhaps wrong directory ?\nPlease, try again...\n";
  EXPECT_EQ(out, prompt + wrong_dir + prompt +
                     "Could not create file, file already in use.\nPlease, try again...\n" +
                     prompt + wrong_dir + prompt);
  EXPECT_TRUE(is_open(file));
  close(file);
  EXPECT_TRUE(fs::is_regular_file(fine));
}

TEST_F(Dialogue, ReadNameAndAppendFile) {
  const std::string log = path("log.txt"), missing = path("missing.txt");
  write_file(log, "one\n");
  file_type file;
  const std::string out =
      transcript(missing + "\n" + log + "\n", [&] { read_name_and_append_file(file); });
  EXPECT_EQ(out,
            prompt + "The file " + missing + " could not be found, please try again...\n" + prompt);
  put_line(file, "two");
  close(file);
  EXPECT_EQ(contents(log), "one\ntwo\n");
  EXPECT_FALSE(fs::exists(missing));  // appending creates no file
}

TEST_F(Dialogue, OpenInputFile) {
  const std::string data = path("data.txt"), missing = path("missing.txt");
  write_file(data, "1 2 3\n");
  file_type file;
  link_to_string name;
  // The empty input shows that nothing is asked when the given name can be opened, since a read
  // would raise end_error.
  std::string out = transcript("", [&] { open_input_file(file, data, name); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(*name, data);
  close(file);

  // The given name is tried first, so the message comes before any prompt. Afterwards name holds
  // the name that was opened, not the one passed in.
  out = transcript(data + "\n", [&] { open_input_file(file, missing, name); });
  EXPECT_EQ(out, "The file " + missing + " could not be found, please try again...\n" + prompt);
  EXPECT_EQ(*name, data);
  close(file);

  out = transcript(data + "\n", [&] { open_input_file(file, dir_.string()); });
  // This message names the file, unlike the one of read_name_and_open_file for the same failure.
  EXPECT_EQ(out, "The file " + dir_.string() + " is not readable, please try again...\n" + prompt);
  EXPECT_EQ(get_line(file), "1 2 3");
  close(file);
}

TEST_F(Dialogue, OpenAppendFile) {
  const std::string log = path("log.txt"), missing = path("missing.txt");
  write_file(log, "a\n");
  file_type file;
  std::string out = transcript("", [&] { open_append_file(file, log); });
  EXPECT_EQ(out, "");
  put_line(file, "b");
  close(file);

  out = transcript(log + "\n", [&] { open_append_file(file, missing); });
  EXPECT_EQ(out, "The file " + missing + " could not be found, please try again...\n" + prompt);
  put_line(file, "c");
  close(file);
  // All three lines are there, so both the name passed in and the name typed after a failure were
  // opened for appending, not emptied.
  EXPECT_EQ(contents(log), "a\nb\nc\n");
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(Dialogue, CreateOutputFileWithAnEmptyNameReadsOne) {
  const std::string out_name = path("out.txt");
  file_type file;
  link_to_string name;
  const std::string out = transcript(out_name + "\n", [&] { create_output_file(file, "", name); });
  EXPECT_EQ(out, "\nReading the name of the output file.\n" + prompt);
  EXPECT_EQ(*name, out_name);
  close(file);
  EXPECT_TRUE(fs::is_regular_file(out_name));
}

TEST_F(Dialogue, CreateOutputFileAsksBeforeDestroying) {
  const std::string old = path("old.txt"), other = path("other.txt");
  // Here the question starts with a line end, which the dialogue that reads the name itself does
  // not print.
  const std::string question =
      "\nThere exists already a file named " + old + "\nDo you want to destroy this file ? (y/n) ";
  write_file(old, "precious\n");
  file_type file;
  link_to_string name;
  std::string out = transcript("n\n" + other + "\n", [&] { create_output_file(file, old, name); });
  // no "Reading the name of the output file." after 'n'
  EXPECT_EQ(out, question + prompt);
  EXPECT_EQ(*name, other);
  close(file);
  EXPECT_EQ(contents(old), "precious\n");

  out = transcript("y\n", [&] { create_output_file(file, old, name); });
  EXPECT_EQ(out, question);
  EXPECT_EQ(*name, old);
  close(file);
  EXPECT_EQ(contents(old), "");

  const std::string fresh = path("fresh.txt");
  // A name not yet in use is created without a question, so the empty input suffices.
  out = transcript("", [&] { create_output_file(file, fresh); });
  EXPECT_EQ(out, "");
  close(file);
  EXPECT_TRUE(fs::is_regular_file(fresh));
}

TEST_F(Dialogue, CreateOutputFileFallsBackOnAName) {
  const std::string bad = path("no/folder.txt"), good = path("good.txt");
  file_type file;
  link_to_string name;
  std::string out = transcript(good + "\n", [&] { create_output_file(file, bad, name); });
  EXPECT_EQ(out, "Could not create file " + bad +
                     ", perhaps wrong directory ?\nPlease, try again...\n" + prompt);
  EXPECT_EQ(*name, good);
  close(file);

  // The first half of this test created good.txt, so typing its name now brings up the question
  // and needs the y. That question has no line end before it, as it comes after a name that was
  // read.
  out = transcript(good + "\ny\n", [&] { create_output_file(file, dir_.string(), name); });
  EXPECT_EQ(out, "Could not create file " + dir_.string() +
                     ", file already in use.\nPlease, try again...\n" + prompt +
                     "There exists already a file named " + good +
                     "\nDo you want to destroy this file ? (y/n) ");
  close(file);
  EXPECT_THROW(transcript("", [&] { create_output_file(file, bad); }), end_error);
}

// A whole session, compared with the transcript kept in the test data. The
// names are relative to the test's own folder.
TEST_F(Dialogue, CreateOutputFileSessionTranscript) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  write_file("results.txt", "old results\n");
  write_file("backup.txt", "old backup\n");
  file_type in_file, file;
  // Opened after the change of folder, so QUELLIX_TEST_DATA has to be an absolute path.
  open(in_file, file_mode::in_file, std::string(QUELLIX_TEST_DATA) + "/dialogue_create.in");
  std::string input;
  for (int c = in_file.look(); c >= 0; c = in_file.look()) {
    input.push_back(static_cast<char>(c));
    in_file.skip();
  }
  close(in_file);
  link_to_string name;
  const std::string out = transcript(input, [&] { create_output_file(file, "results.txt", name); });
  put_line(file, "new results");
  close(file);
  const std::string expected =
      contents(std::string(QUELLIX_TEST_DATA) + "/dialogue_create.expected");
  // The names are relative, so both files must be read before the former folder is restored.
  const std::string backup = contents("backup.txt");
  const std::string results = contents("results.txt");
  const std::string chosen = *name;
  // Restored before TearDown removes the folder, which would otherwise still be the current one,
  // for later tests in this process as well.
  fs::current_path(previous);
  EXPECT_EQ(out, expected);
  // The session keeps results.txt as it was and overwrites backup.txt, so name must hold the
  // second.
  EXPECT_EQ(chosen, "backup.txt");
  EXPECT_EQ(backup, "new results\n");
  EXPECT_EQ(results, "old results\n");
}

// Runs a check as an unprivileged user, so that access rights hold (the tests
// may run as the superuser, for whom every file is readable and writable).
// Gives whether the check held.
bool holds_without_privileges(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  // Giving up the superuser's rights cannot be undone, so it happens in a child. Only its exit
  // status comes back: a failure recorded by an EXPECT in the child would be lost, which is why
  // the checks return a bool.
  const pid_t child = ::fork();
  if (child == 0) {
    bool ok = false;
    // The group goes first, because after setuid the process no longer has the right to change it.
    // If either call fails, the check does not run and counts as not held.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
      try {
        ok = check();
      } catch (...) {
        // An exception must not leave the child's branch, or a second copy of the test program
        // would go on with the remaining tests.
        ok = false;
      }
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  // A child ended by a signal has no exit code of its own and counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Dialogue, AFileThatRefusesTheAccess) {
  const std::string locked = path("locked.txt"), other = path("other.txt");
  write_file(locked, "secret\n");
  // Without any right to read, not even for the owner, the file still exists. The dialogues that
  // create files must therefore notice it without being able to open it for reading.
  fs::permissions(locked,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  write_file(other, "other\n");
  // opening it for reading
  EXPECT_TRUE(holds_without_privileges([&] {
    file_type file;
    const std::string out =
        transcript(locked + "\n" + other + "\n", [&] { read_name_and_open_file(file); });
    return out == prompt + "File is not readable, please try again...\n" + prompt;
  }));
  EXPECT_TRUE(holds_without_privileges([&] {
    file_type file;
    const std::string out = transcript(other + "\n", [&] { open_input_file(file, locked); });
    return out == "The file " + locked + " is not readable, please try again...\n" + prompt;
  }));
  // a file that exists is never destroyed without asking, readable or not
  EXPECT_TRUE(holds_without_privileges([&] {
    file_type file;
    const std::string out =
        transcript("n\n" + path("third.txt") + "\n", [&] { create_output_file(file, locked); });
    return out == "\nThere exists already a file named " + locked +
                      "\nDo you want to destroy this file ? (y/n) " + prompt;
  }));
  EXPECT_TRUE(holds_without_privileges([&] {
    file_type file;
    // Each check ends on a name of its own, because the file created by the check before is still
    // there and would bring up another question.
    const std::string out = transcript(locked + "\nn\n" + path("fourth.txt") + "\n",
                                       [&] { read_name_and_create_file(file); });
    return out == prompt + "There exists already a file named " + locked +
                      "\nDo you want to destroy this file ? (y/n) " + prompt;
  }));
  // Reading the file back needs the right to read again when the tests do not run as the
  // superuser. Its contents show that no declined dialogue touched it.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(contents(locked), "secret\n");
  // a file that refuses writing
  fs::permissions(other, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(holds_without_privileges([&] {
    file_type file;
    // The y permits the destruction, but the file cannot be written. The dialogue then reports the
    // failure and asks for another name, and the contents stay as they were.
    const std::string out =
        transcript("y\n" + path("fifth.txt") + "\n", [&] { create_output_file(file, other); });
    return out == "\nThere exists already a file named " + other +
                      "\nDo you want to destroy this file ? (y/n) Could not create file " + other +
                      ", file already in use.\nPlease, try again...\n" + prompt;
  }));
  fs::permissions(other, fs::perms::owner_all);
  EXPECT_EQ(contents(other), "other\n");
}

TEST(IsIn, AndClear) {
  EXPECT_TRUE(is_in("yn", 'n'));
  EXPECT_FALSE(is_in("yn", 'Y'));
  EXPECT_FALSE(is_in("", 'a'));
  link_to_string s = std::make_unique<std::string>("name");
  clear(s);
  EXPECT_EQ(s, nullptr);
  // clear left a null pointer behind, so it can be called twice on the same variable.
  clear(s);  // nothing for null
  EXPECT_EQ(s, nullptr);
}

}  // namespace test_communications_with_user
