// zq --comprobar EJERCICIO.zqt PROGRAMA.zq... [--csv F] [--junit F] [-j N]: every program
// checked against the exercise, each in a process of its own, so a program that brings down
// the process that runs it costs only its own results.
#pragma once

class Console;

// argv[1] is "--comprobar". Returns the exit status: 0 every case of every program correct,
// 1 some case not, 3 a usage or exercise-file error.
int check_main(const Console& con, int argc, char** argv);
