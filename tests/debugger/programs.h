// Small programs the debugger's tests pause; the comments give the line numbers.
#pragma once

// Globals of every kind, and a routine whose parameter hides a global of the same name.
inline const char* const kFiguras =
    "programa figuras\n"                                 // 1
    "tipos\n"                                            // 2
    "  Punto : registro\n"                               // 3
    "  {\n"                                              // 4
    "    x : numerico\n"                                 // 5
    "    nombre : cadena\n"                              // 6
    "  }\n"                                              // 7
    "  Figura : registro\n"                              // 8
    "  {\n"                                              // 9
    "    centro : Punto\n"                               // 10
    "    lados : vector [3] numerico\n"                  // 11
    "  }\n"                                              // 12
    "var\n"                                              // 13
    "  n : numerico = 5\n"                               // 14
    "  s : cadena = \"abc\"\n"                           // 15
    "  f : Figura = {{1, \"a\"}, {3, 4, 5}}\n"           // 16
    "  v : vector [3] numerico = {10, 20, 30}\n"         // 17
    "  m : matriz [2, 2] numerico = {{1, 2}, {3, 4}}\n"  // 18
    "  ok : logico = TRUE\n"                             // 19
    "  w : vector [*] numerico\n"                        // 20
    "  d : numerico = 0.1\n"                             // 21
    "  septimo : numerico = 1 / 7\n"                     // 22
    "  raro : cadena = \"x\\ty\\nz\"\n"                  // 23
    "inicio\n"                                           // 24
    "  n = n + 1\n"                                      // 25
    "  doble(2.5, n)\n"                                  // 26
    "  imprimir(n)\n"                                    // 27
    "fin\n"                                              // 28
    "\n"                                                 // 29
    "subrutina doble(n : numerico; ref r : numerico)\n"  // 30
    "var t : numerico\n"                                 // 31
    "inicio\n"                                           // 32
    "  t = n * 2\n"                                      // 33
    "  r = t\n"                                          // 34
    "fin\n";                                             // 35

// Each pause of a recursion has its own frame.
inline const char* const kFactorial =
    "var k : numerico = 100\n"                         // 1
    "inicio\n"                                         // 2
    "  imprimir(fact(3))\n"                            // 3
    "fin\n"                                            // 4
    "\n"                                               // 5
    "subrutina fact(k : numerico) retorna numerico\n"  // 6
    "var r : numerico\n"                               // 7
    "inicio\n"                                         // 8
    "  r = 1\n"                                        // 9
    "  si (k > 1) {\n"                                 // 10
    "    r = k * fact(k - 1)\n"                        // 11
    "  }\n"                                            // 12
    "  retorna r\n"                                    // 13
    "fin\n";                                           // 14

// A pause inside a routine that a global's initializer calls, before the later globals exist.
inline const char* const kInicial =
    "var\n"                                          // 1
    "  a : numerico = uno()\n"                       // 2
    "  b : vector [3] numerico\n"                    // 3
    "  c : registro { x : numerico; y : cadena }\n"  // 4
    "inicio\n"                                       // 5
    "  imprimir(a)\n"                                // 6
    "fin\n"                                          // 7
    "\n"                                             // 8
    "subrutina uno() retorna numerico\n"             // 9
    "var t : cadena = \"\t\t\t\t\"\n"                // 10
    "inicio\n"                                       // 11
    "  retorna 1\n"                                  // 12
    "fin\n";                                         // 13
