// golfdat list --format html in a real browser: headless Chromium loads the page from a file,
// its DOM holds every golfer, and a screenshot of it shows more than a blank page. Chromium
// is installed by tools/test; without it this test fails rather than passing unseen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <sstream>
#include <thread>

#include "text/cp437.h"
#include "golfdat/golfdat_command.h"
#include "store/golfer_record.h"
#include "tests/e2e/tmux_session.h"

namespace {

// The chromium found on PATH, or empty.
std::string FindChromium() {
  // With PATH unset the stream is empty, the loop never runs and the result is the empty string.
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/chromium";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Runs headless Chromium on the URL with the extra arguments, standard output to out_file,
// in a profile folder of its own; its exit status, or -1 when it took more than a minute.
int RunChromium(const std::string& chromium, const std::string& profile,
                const std::vector<std::string>& extra, const std::string& url,
                const std::string& out_file) {
  // The first entry is the program's own path, as execv expects for argument 0. The extra switches
  // are inserted later, ahead of the URL.
  std::vector<std::string> arguments = {chromium, "--headless", "--disable-gpu",
                                        "--disable-quic", "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update", "--disable-sync",
                                        "--user-data-dir=" + profile};
  if (::geteuid() == 0) arguments.push_back("--no-sandbox");  // the sandbox refuses root
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back(url);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child sends its output to out_file and takes input and errors from and to /dev/null. It
    // then leads a process group of its own, so that a timeout can end the browser's helper
    // processes too.
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(out, 1);
    ::dup2(null_fd, 2);
    ::setpgid(0, 0);
    // The pointers refer to the strings in arguments, which must stay unchanged until execv; the
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(chromium.c_str(), argv.data());
    // Reached only when execv fails. _exit keeps the child from running the test program's exit
    // handlers, and 127 reaches the caller as a failure.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the deadline
  // between naps of 50 ms.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // The negative pid kills the whole group; the blocking wait after it collects the child so
    // that no zombie is left.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Death by a signal is reported as a shell does it: signal 9 gives 137, which cannot pass for
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Needs four bytes from at onwards. The bytes 00 00 03 E8 give 1000.
uint32_t BigEndian(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint8_t>(bytes[at + 3]);
}

// Stays all zero when decoding gives up, so the caller's check of the total fails as well.
struct Pixels {
  size_t distinct_colours = 0;
  size_t total = 0;
  size_t dark = 0;  // each of red, green and blue below 128
};

// The pixels of an 8-bit RGB or RGBA PNG, decoded with zlib and the five row filters.
Pixels DecodePng(const std::string& png) {
  // Walks the chunks for the size and the compressed data, inflates it in one go, then rebuilds
  // the rows from top to bottom, since a row's filter may refer to the row above.
  Pixels result;
  if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    ADD_FAILURE() << "not a PNG";
    return result;
  }
  uint32_t width = 0, height = 0;
  int channels = 0;
  std::string compressed;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the step of
  // 12 + length. The checksum is passed over.
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      width = BigEndian(png, at + 8);
      height = BigEndian(png, at + 12);
      const int depth = static_cast<uint8_t>(png[at + 16]);
      const int colour = static_cast<uint8_t>(png[at + 17]);
      // Colour type 6 is RGBA and 2 is RGB; the 0 for other types ends the decoding after the
      // loop.
      channels = colour == 6 ? 4 : colour == 2 ? 3 : 0;
      EXPECT_EQ(depth, 8);
      EXPECT_NE(channels, 0) << "colour type " << colour;
    } else if (type == "IDAT") {
      // The image is a single zlib stream that may be split between IDAT chunks at any byte, so
      // the pieces are joined before inflating.
      compressed += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (channels == 0 || width == 0) return result;
  const size_t stride = width * static_cast<size_t>(channels);
  // Each row is preceded by one filter byte. An RGB image of 1000 by 800 needs 3001 * 800 =
  // 2,400,800 bytes.
  std::string raw((stride + 1) * height, '\0');
  // Goes in as the room available and comes back as the bytes written, so a stream that is too
  // short is noticed.
  uLongf raw_size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                 reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
      raw_size != raw.size()) {
    ADD_FAILURE() << "the PNG's image data does not inflate";
    return result;
  }
  // The row above the first one counts as all zeros.
  std::vector<uint8_t> previous(stride, 0), row(stride);
  std::set<uint32_t> colours;
  for (uint32_t y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const uint8_t*>(raw.data()) + y * (stride + 1);
    const int filter = line[0];
    for (size_t x = 0; x < stride; ++x) {
      // a is the same channel one pixel to the left, b the one above, c the one above and to the
      // left. Left of the first pixel they count as 0.
      const int a = x >= static_cast<size_t>(channels) ? row[x - channels] : 0;
      const int b = previous[x];
      const int c = x >= static_cast<size_t>(channels) ? previous[x - channels] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      if (filter == 2) predicted = b;
      if (filter == 3) predicted = (a + b) / 2;
      // Paeth filter: takes the neighbour closest to a + b - c, with ties going to a, then b. For
      // a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is chosen.
      if (filter == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      // The sum wraps at 256, as the format requires: 200 + 100 is stored as 44.
      row[x] = static_cast<uint8_t>(line[1 + x] + predicted);
    }
    // Steps by whole pixels and leaves alpha out, so RGB and RGBA images are counted alike.
    for (size_t x = 0; x < stride; x += static_cast<size_t>(channels)) {
      colours.insert(static_cast<uint32_t>(row[x]) << 16 | row[x + 1] << 8 | row[x + 2]);
      ++result.total;
      if (row[x] < 128 && row[x + 1] < 128 && row[x + 2] < 128) ++result.dark;
    }
    previous = row;
  }
  result.distinct_colours = colours.size();
  return result;
}

// Texts are given as code page 437 bytes. The handicap is simply stored, not worked out from the
// scores.
GolferRecord Golfer(const std::string& key, const std::string& last, const std::string& first,
                    int card, int handicap, int scores) {
  GolferRecord g;
  g.KeyName.Set(key);
  g.LastName.Set(last);
  g.FirstName.Set(first);
  g.Mark.Set("");
  g.CardNumber = static_cast<int16_t>(card);
  g.Handicap = static_cast<int16_t>(handicap);
  g.TotalScores = static_cast<int16_t>(scores);
  for (int k = 1; k <= scores; ++k) {
    // Varied scores from 80 to 98: 87, 94, 82 and so on. Indexes start at 1.
    g.Score[k] = static_cast<int16_t>(80 + (k * 7) % 19);
    g.CourseRating[k] = 70;
  }
  return g;
}

TEST(HtmlListInABrowser, DomHoldsEveryGolferAndTheScreenshotIsNotBlank) {
  const std::string chromium = FindChromium();
  ASSERT_FALSE(chromium.empty())
      << "chromium is not installed (Debian package chromium; tools/test installs it as root)";
  TempFolder dir;
  // The samples cover accented letters, characters that HTML must escape, a full set of 20 scores,
  // a negative handicap and a golfer without scores.
  std::vector<GolferRecord> golfers = {
      Golfer("ADAMS", "Adams", "Al", 1, 10, 12), Golfer("M\x9A" "LLER", "M\x81ller", "J\x81rgen", 2, 3, 4),
      Golfer("O'NEIL & SON", "<O'Neil>", "\"Pat\"", 3, 25, 20),
      Golfer("ZED", "Zed", "Zo\x89", 4, -2, 0)};
  golfers[3].Mark.Set("*");
  std::string bytes;
  // The file is the encoded records back to back, with no header.
  for (const GolferRecord& g : golfers) {
    const RecordBytes b = EncodeRecord(g);
    bytes.append(b.begin(), b.end());
  }
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);
  std::ostringstream out, err;
  ASSERT_EQ(RunGolfdat({"list", dir.File("GOLF.DAT"), "--format", "html", "--all"},
                       GolfdatIo{out, err, "2026-12-23"}),
            0)
      << err.str();
  WriteFileBytes(dir.File("list.html"), out.str());
  const std::string url = "file://" + dir.File("list.html");

  ASSERT_EQ(RunChromium(chromium, dir.File("profile-dom"), {"--dump-dom"}, url, dir.File("dom.html")), 0);
  const std::string dom = ReadFileBytes(dir.File("dom.html")).value_or("");
  ASSERT_NE(dom.find("<table>"), std::string::npos) << dom.substr(0, 400);
  for (const GolferRecord& g : golfers) {
    const std::string key = Cp437ToUtf8(g.KeyName.Trimmed());
    std::string key_html;
    // The browser writes an ampersand in text back as &amp;, so the expected key needs the same.
    // No sample key holds an angle bracket.
    for (char c : key) key_html += c == '&' ? std::string("&amp;") : std::string(1, c);
    // Starting at the row tag ties the key to the first cell. The marked golfer is expected as
    // "ZED *".
    EXPECT_NE(dom.find("<tr><td>" + key_html + (g.IsMarked() ? " *" : "") + "</td>"),
              std::string::npos)
        << key;
  }
  // The browser read the escaped texts and the accents as they are meant.
  EXPECT_NE(dom.find("<td>&lt;O'Neil&gt;</td><td>\"Pat\"</td>"), std::string::npos);
  // Byte 81 of code page 437 is ü, which is C3 BC in UTF-8.
  EXPECT_NE(dom.find("<td>M\xC3\xBCller</td><td>J\xC3\xBCrgen</td>"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);

  ASSERT_EQ(RunChromium(chromium, dir.File("profile-shot"),
                        {"--window-size=1000,800", "--screenshot=" + dir.File("shot.png")}, url,
                        dir.File("shot.out")),
            0);
  // A missing screenshot is read as an empty string, which DecodePng reports as not a PNG.
  const Pixels pixels = DecodePng(ReadFileBytes(dir.File("shot.png")).value_or(""));
  EXPECT_EQ(pixels.total, 1000u * 800u);
  EXPECT_GT(pixels.distinct_colours, 2u);
  // Text, rules and bars: well more than a stray pixel, well less than a dark page.
  EXPECT_GT(pixels.dark, pixels.total / 200) << pixels.dark;
  // Of 800,000 pixels, more than 4,000 and fewer than 400,000 must be dark.
  EXPECT_LT(pixels.dark, pixels.total / 2) << pixels.dark;
}

}  // namespace
