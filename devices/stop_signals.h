#pragma once
// The signals that ask golf to stop (SIGTERM, SIGHUP, SIGINT, SIGQUIT): each handler only
// records the signal; the next key wait throws StopRequested, and a printer job being waited
// for is stopped, so that golf leaves through its normal way out with the terminal restored.

// Installs the handlers. Interrupted file and pipe writes carry on where they were.
void InstallStopSignals();
// Records a stop as if the signal had come (the terminal has gone away, say), unless one
// is recorded already.
void RequestStop(int signal_number);
bool StopWasRequested();
// The signal that asked the program to stop, or 0.
int StopSignal();
