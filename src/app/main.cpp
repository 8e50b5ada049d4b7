// arena: the game. In a window by default; `--headless` runs the same scene
// without one at a fixed frame time, optionally driven by a scenario script.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameApp.h"

namespace {

// CLI11's ranges let "nan" through (no comparison with it is false); a frame time of NaN
// blanks the arena, so a number must be a finite one before its range is looked at.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      return std::isfinite(v) ? "" : "must be a finite number, not " + text;
    },
    "FINITE");

// An empty folder name would quietly mean the current folder or the real home one.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
    "NOT EMPTY");

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures (rasters, the HUD's render target) come and go in blocks of megabytes. glibc
  // would raise its mapping threshold past the first one freed and keep the later ones in the
  // heap for good; a fixed threshold hands each back to the system when it goes.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  arena::AppOptions options;
  CLI::App cli{"Arena Brawl: a top-down arena brawler"};
  cli.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
  cli.add_option("--seed", options.seed, "Seed of every random draw (repeatable runs)");
  cli.add_option("--data-dir", options.dataDir, "Folder of the settings file")->check(kNotEmpty);
  cli.add_option("--script", options.script, "Run a scenario script (- reads standard input)");
  cli.add_option("--frames", options.frames, "Frames to run, then close (default: until stopped)");
  cli.add_option("--dt", options.dt, "Headless: the fixed frame time in seconds")
      ->check(kFinite)
      ->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--renderer", options.renderer,
                 "Window: auto (default: the GPU when its GL driver is a hardware one), "
                 "software or gpu")
      ->check(CLI::IsMember({"auto", "software", "gpu"}));
  bool gpu = false;
  cli.add_flag("--gpu", gpu, "Window: the same as --renderer gpu");
  cli.add_option("--channel", options.channel,
                 "Desktop host: the distribution channel it names (huawei, oppo, vivo)");
  cli.add_option("--pa-url", options.paUrl, "Desktop host: the privacy-agreement address it names");
  cli.add_option("--age-text", options.ageText, "Desktop host: the age-rating text it sends");
  cli.add_option("--consent", options.consent,
                 "ask: the privacy dialog until the player agrees; agreed: taken as given "
                 "(default: ask in the window, agreed headless)")
      ->check(CLI::IsMember({"ask", "agreed"}));
  cli.add_option("--ad-fill", options.adFill,
                 "Simulated ad networks: the share of loads that fill, 0 to 1 (default 1)")
      ->check(kFinite)
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ad-load-ms", options.adLoadMs,
                 "Simulated ad networks: milliseconds a load takes (default 1000)")
      ->check(CLI::Range(0L, 600000L));
  cli.add_flag("--fullscreen", options.fullscreen, "Window: start in fullscreen (F11 toggles)");
  cli.add_flag("--record-shots", options.recordShots,
               "Capture the screen every half second of play into the data folder");
  cli.add_flag("--dev-tools", options.devTools,
               "Developer's tools: a TEST GRANT button in the shop (10000 gold, 5000 gems)");
  cli.add_flag("--memory-report", options.memoryReport,
               "Window: log where the resident memory goes (textures, text, layer, heap) every "
               "2 s (info lines)");
  cli.add_option("--screenshot", options.screenshot, "Write the last drawn frame to a PNG file");
  cli.add_option("--lang", options.lang,
                 "The language of every text for this run (default: the chosen one, else the "
                 "system's; English headless)")
      ->check(CLI::IsMember({"en", "zh-Hans"}));
  cli.add_option("--log-level", options.logLevel,
                 "Console: info, warn (default) or error lines and worse, or off")
      ->check(CLI::IsMember({"info", "debug", "trace", "warn", "warning", "error", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // A usage error is one line and the usual exit code 2, whatever CLI11 numbers it.
    std::fprintf(stderr, "arena: %s (arena --help lists every option)\n", e.what());
    return 2;
  }
  if (gpu) options.renderer = "gpu";
  return arena::RunGame(options);
}
