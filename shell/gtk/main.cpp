// Velkar Crew Cadrex, the desktop program: velkar-cadrex [FILE.json]. A file given is loaded into
// the sheet as Load does. It reads no environment variables of its own.
#include "shell/gtk/app.hpp"

int main(int argc, char** argv) { return vk::shell::runDesktopApp(argc, argv); }
