// Velkar Crew Cadrex, the desktop program. It takes no arguments and reads no environment
// variables of its own.
#include "shell/gtk/app.hpp"

int main(int, char** argv) { return vk::shell::runDesktopApp(argv[0]); }
