// Квалон's Qt 6 front end: the process entry.
#include <QApplication>

#include <cstdio>
#include <string>

#include "qt/FrontEnd.h"
#include "qt/QtPlatform.h"

int main(int argc, char** argv) {
  // Argument 1 as the process got it, before Qt takes out options of its own.
  const std::string argument1 = argc > 1 ? argv[1] : "";
  // Answered before Qt starts, so they need no display.
  if (const char* answer = kv::CommandLineAnswer(argument1)) {
    std::fputs(answer, stdout);
    return 0;
  }
  kv::PrepareQtLook();
  QApplication application(argc, argv);
  kv::QtPlatform platform;
  kv::QtFrontEnd frontEnd(platform);
  return kv::RunWindowProgram(argument1, platform, frontEnd);
}
