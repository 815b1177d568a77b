// The test build of the page (test.html, beside the served index.html; neither is shipped with
// the other): the served page's game, the questions the browser test asks the running game
// (page_queries.cpp), and with ?script=<text> in the address the script played headless, as
// `brimwash --headless --script` plays it, its JSON Lines trace shown in the page and handed to
// it as Module.brimwashScript = {exitCode, error, trace}.
#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "desktop/app_entry.h"
#include "engine/script/script_runner.h"
#include "web/page_launch.h"

namespace {

// The page's ?script= text (malloc'ed, for the caller to free), or null when there is none.
// clang-format off
EM_JS(char*, pageScript, (), {
  var text = new URLSearchParams(location.search).get("script");
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

// The trace is shown instead of the game.
// clang-format off
EM_JS(void, handScriptTrace, (int exitCode, const char* error, const char* trace), {
  var result = {exitCode : exitCode, error : UTF8ToString(error), trace : UTF8ToString(trace)};
  Module.brimwashScript = result;
  Module.canvas.style.display = "none";
  var shown = document.createElement("pre");
  shown.style.cssText = "margin: 0; padding: 8px; height: 100%; overflow: auto; box-sizing: border-box;" +
                        "background: #fff; color: #000; font: 12px monospace; white-space: pre;";
  shown.textContent = (exitCode === 0 ? "" : "exit " + exitCode + ": " + result.error + "\n") + result.trace;
  document.body.appendChild(shown);
});
// clang-format on

int playScript(const std::string& text) {
  bw::CommandTable table = bw::builtinCommands();
  brimwash::addAppScriptCommands(table);
  bw::ScriptRunOptions options;
  options.assetsDir = brimwash::kPageAssetsDir;
  std::ostringstream trace;
  const bw::ScriptOutcome outcome = bw::runScriptText(text, table, brimwash::createApplication,
                                                      options, trace, "page");
  handScriptTrace(outcome.exitCode, outcome.error.c_str(), trace.str().c_str());
  return outcome.exitCode;
}

}  // namespace

int main() {
  if (char* script = pageScript()) {
    const std::string text = script;
    free(script);
    return playScript(text);
  }
  brimwash::launchPage();
  return 0;
}
