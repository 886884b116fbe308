/*
 * Gives the terminal calls empty bodies: nothing is shown, polling returns no key, no stop is
 * reported.
 */
#include "console/terminal.h"

Terminal::Terminal() {}
Terminal::~Terminal() {}
void Terminal::Present(const Screen&) {}
void Terminal::Bell() {}
std::string Terminal::Poll() { return ""; }
void Terminal::Wait(int) {}
void Terminal::Restore() {}
void InstallStopSignals() {}
bool StopWasRequested() { return false; }
