// Messages of the compile and run machinery to its editor window.
#pragma once

enum {
    // The error dialog should show the error just recorded (int: the error dialog's mode).
    ID_SHOW_ERROR = 25,
    // The worker's yes/no question to the user (string: the question).
    ID_ASK = 1023,
    // The worker has announced the end of its run and touches nothing more: join it.
    ID_THREAD_END = 7002,
    // A message box with caption "Error" that the worker needs shown (redirection failures).
    ID_RUN_ERROR_MSG = 7003,
};
