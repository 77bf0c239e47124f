#pragma once
// The desktop program on GTK 3 + WebKitGTK 4.1: one window on the sheet, the page served from the
// embedded files under velkar://app/, the command channel, and the update check. Everything
// platform-specific lives behind runDesktopApp(); the rest is the window-free library.
#include <string_view>

namespace vk::shell {

// The Content-Security-Policy every answer of velkar://app/ carries: only the page's own scripts
// run (no inline or injected ones, no eval), and WebAssembly may be compiled from them.
inline constexpr std::string_view CONTENT_SECURITY_POLICY =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self' data:; manifest-src 'self'; "
    "worker-src 'self'; media-src 'self' data: blob:; object-src 'none'; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

// Runs the program until its window closes; the process's exit status. The arguments are files to
// open (the first that is a local file is loaded into the sheet); a second start hands its file to
// the window already open and ends.
int runDesktopApp(int argc, char** argv);

}  // namespace vk::shell
