// Statements, calls and their argument lists.
#include <string>

#include "compiler/zqparser.h"
#include "lang/fused_groups.h"
#include "lang/stdf_id.h"

// Reports an error with the given topic and description when the current token is not of the
// expected kind. It never consumes the token, so callers call skip() themselves after a true
// result.
bool ZQParser::expect(int kind, const char* topic, const char* what) {
    if (tokenKind == kind) return true;
    raiseError_expect_token(topic, what);
    return false;
}

void ZQParser::sentencia() {
    // The guard bounds how deeply statements may nest. When it is not ok, the statement is
    // abandoned without consuming any token.
    Nesting guard(this);
    if (!guard.ok()) return;
    // A line marker is emitted only when the line differs from the last one marked. The empty
    // statement `;' never gets one.
    if (tokenKind != tk_SEMICOLON && lineNumber() != lastLineMarked) gen_line(lineNumber());
    switch (tokenKind) {
        case tk_IDENT: {
            // A statement that starts with a name is chosen by what the symbol table holds for
            // that name: a variable gives an assignment, and a subroutine or library routine gives
            // a call.
            BaseSimb* s = table->find(SimbName(tokenText()), ss_ALL);
            if (!s) {
                raiseError_undef_ident("sent.sentencias", getTokenString());
            } else if (s->tipo() == to_VAR) {
                sent_asig(static_cast<Var*>(s));
            } else if (s->tipo() == to_PROC || s->tipo() == to_DLPROC) {
                sent_llamada_sub(static_cast<ProcInfo*>(s));
            } else if (s->tipo() == to_TIPO) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), "sent.sentencias",
                           curString(),
                           "Se espera un nombre de variable o de subrutina. `%s' es un nombre de "
                           "tipo de dato",
                           s->getName());
            } else {
                raiseError_generic(".internal", "Error interno; tipo de objeto inesperado");
            }
            break;
        }
        // The empty statement generates no code and still goes through checkEOL.
        case tk_SEMICOLON:
            break;
        case tk_SI:
            sent_si();
            break;
        case tk_EVAL:
            sent_eval();
            break;
        case tk_MIENTRAS:
            // loopDepth counts the loops that enclose the current statement. sent_salir relies on
            // it to accept `salir' only inside a loop.
            ++loopDepth;
            sent_mientras();
            --loopDepth;
            break;
        case tk_REPETIR:
            ++loopDepth;
            sent_repetir();
            --loopDepth;
            break;
        case tk_DESDE:
            ++loopDepth;
            sent_desde();
            --loopDepth;
            break;
        case tk_SALIR:
            sent_salir();
            break;
        case tk_RETORNA:
            sent_retorna();
            break;
        default:
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), "sent.sentencias",
                       curString(), "Se espera el inicio de una sentencia; encontrado `%s'",
                       getTokenString());
            // Returns here so that checkEOL does not add a second error after this one.
            return;
    }
    // Reached after every statement except the unexpected-token case.
    checkEOL();
}

void ZQParser::sentencias_hasta(std::initializer_list<int> ends) {
    for (;;) {
        // `fin' never starts a statement: it ends the body, and a block left open before
        // it is reported by the block.
        if (!running || tokenKind == tk_EOF || tokenKind == tk_FIN) return;
        for (int end : ends) {
            // The end token is left as the current token, so the caller decides how to consume it.
            if (tokenKind == end) return;
        }
        sentencia();
    }
}

void ZQParser::bloque_sentencias() {
    sentencias_hasta({tk_RBRACE});
    // When the `}' is missing, the error is reported and the token is not consumed.
    if (!expect(tk_RBRACE, "sent.grupo", "`}' para terminar la secuencia de sentencias")) return;
    skip();
}

void ZQParser::sent_asig(Var* v) {
    const char* topic = "sent.asig";
    // A named constant is a Var with tv_CONST, so it is rejected before any code is emitted.
    if (v->getTipoVida() == tv_CONST) {
        raiseError_expect_token(topic, fmt_error("una variable; `%s' es constante", v->getName()));
        return;
    }
    // The target's address goes on the stack first, so the value computed later lands above it for
    // i_STORE or the character replacement.
    gen_ld_addr(v);
    skip();
    TipoDato* t = v->getType();
    if (tokenKind == tk_LBRACKET || tokenKind == tk_DOT) t = selector(v, t);
    if (!t) return;
    // A subscript on a string after the selectors means that a single character is assigned, for
    // example `s[3] = "x"'. The index is then pushed between the address and the value.
    const bool oneChar = is_simple(t, s_STR) && tokenKind == tk_LBRACKET;
    if (oneChar) {
        skip();
        if (!expr_numerica("cadena", &ZQParser::expresion)) return;
        if (!expect(tk_RBRACKET, "cadena", "`]' para cerrar el sub\xedndice")) return;
        skip();
    }
    if (!expect(tk_ASSIGN, topic, "`=' luego de la variable")) return;
    skip();
    // The right side is parsed with the target type known, so a literal constructor can take that
    // type.
    TipoDato* value = expr_constructor_literal(t);
    if (!value) return;
    // Types must match; what the extra argument 1 allows is decided by sameTypes.
    if (!sameTypes(t, value, 1)) {
        raiseError_type_mismatch(topic, t, value);
        return;
    }
    if (oneChar) {
        gen_call_replch();
    } else {
        // Stores as many cells as the target type takes, using the address pushed at the start.
        gen_emit(i_STORE, 0, static_cast<unsigned>(t->getSize()));
    }
}

// The caller's part before the arguments: for a subroutine of the program, a stack check
// and, for a function, the result slot.
bool ZQParser::prepare_call(ProcInfo* p) {
    TipoDato* result = p->getType();
    // A result type that is only declared ahead and not yet complete has no known size, so the
    // call cannot be compiled.
    if (type_incomplete(result)) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "ref.anticipadas", curString(),
                   "El tipo del valor de retorno de `%s' no est\xe1 definido aun.", p->getName());
        return false;
    }
    if (!p->is_local_zq()) return true;
    const int resultSize = result ? result->getSize() : 0;
    // Example: a function with 3 cells of parameters and a 2-cell result gets i_CHKSTK 5. A
    // procedure has no result and counts 0 for it.
    gen_emit(i_CHKSTK, 0, static_cast<unsigned>(p->getParamsSize() + resultSize));
    // The result slot is reserved before any argument is pushed.
    return !result || gen_one_var(result);
}

void ZQParser::sent_llamada_sub(ProcInfo* p) {
    TipoDato* result = nullptr;
    if (!prepare_call(p) || !llamada_sub(p, &result)) return;
    // A function called as a statement leaves its result on the stack. Here it is popped by the
    // size of the result type.
    if (result) gen_emit(i_POP, 0, static_cast<unsigned>(result->getSize()));
}

bool ZQParser::llamada_sub(ProcInfo* p, TipoDato** result) {
    // The line is taken before skip so that i_LINE_RET records the line of the call's name.
    const int line = lineNumber();
    skip();
    if (!expect(tk_LPAREN, "sent.llamada_sub",
                "`(' para poner los par\xe1metros de la subrutina")) {
        return false;
    }
    skip();
    *result = p->getType();
    // For these predefined routines, stdf_vararg parses the whole argument list and may set the
    // result type. This path therefore consumes the `)' itself.
    if (p->is_stdf() && is_special_stdf(p->address())) {
        if (!stdf_vararg(p->address(), result)) return false;
        if (!expect(tk_RPAREN, "stdf", "`)' para cerrar la lista de par\xe1metros")) return false;
        skip();
        return true;
    }
    // argumentos leaves the `)' as the current token; the skip at the end consumes it.
    if (!argumentos(p)) return false;
    if (p->is_stdf()) {
        gen_emit(i_CALL_STDF, p->address(), 0);
    } else if (p->is_dlproc()) {
        gen_emit(i_CALL_EXT, p->address(), 0);
    } else {
        // The address of a subroutine that is not yet confirmed may change. The position of the
        // i_CALL about to be emitted is recorded so it can be patched later.
        if (!p->is_confirmed()) callFixups.Add({code->nextAddr(), p});
        gen_emit(i_CALL, p->address(), 0);
        // Emitted after each call to a subroutine of the program, with the calling subroutine's
        // address and the line of the call.
        gen_emit(i_LINE_RET, table->curProc()->address(), static_cast<unsigned>(line));
    }
    skip();
    return true;
}

// The arguments against the parameters, then the defaults of omitted trailing ones. Leaves
// the closing parenthesis as the current token.
bool ZQParser::argumentos(ProcInfo* p) {
    const char* topic = "sent.llamada_sub";
    int i = 0;
    // An empty list skips the loop with i at 0, and only the defaults remain.
    if (tokenKind != tk_RPAREN) {
        while (i < p->getParamCount()) {
            auto* param = static_cast<Var*>(p->paramAt(i));
            TipoDato* pt = param->getType();
            if (type_incomplete(pt)) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), "ref.anticipadas",
                           curString(),
                           "El tipo del parametro n\xfamero %d de `%s' no est\xe1 definido aun.",
                           i + 1, p->getName());
                return false;
            }
            TipoDato* at = nullptr;
            // A parameter by reference takes only a variable name, whose address is pushed by
            // isByRef. Any other parameter takes an expression.
            if (param->getAddrScope() == as_PARAM_REF) {
                if (!expect(tk_IDENT, topic,
                            "el nombre de una variable, pues el par\xe1metro es por referencia")) {
                    return false;
                }
                at = isByRef(topic,
                             "Los caracteres individuales de una cadena no pueden pasarse por "
                             "referencia");
            } else {
                at = expr_constructor_literal(pt);
            }
            if (!at) return false;
            if (!sameTypes(pt, at, 1)) {
                // The last argument tells the error whether the parameter is by value.
                raiseError_type_mismatch(topic, pt, at, param->getAddrScope() != as_PARAM_REF);
                return false;
            }
            ++i;
            // Without a comma the list ends. An argument beyond the last parameter leaves the loop
            // too and is reported by the `)' check.
            if (tokenKind != tk_COMMA) break;
            skip();
            // A trailing comma, as in `f(a,)', is an error.
            if (tokenKind == tk_RPAREN) {
                raiseError_expect_token(topic, "una expresi\xf3n luego de la coma");
                return false;
            }
        }
    }
    if (!expect(tk_RPAREN, topic, "`)' para cerrar la lista de par\xe1metros")) return false;
    // Each parameter left over must have a default. Example: for parameters a, b and c, where b
    // and c have defaults, the call `f(1)' ends the loop with i at 1 and loads the constants of b
    // and c.
    for (; i < p->getParamCount(); ++i) {
        auto* param = static_cast<Var*>(p->paramAt(i));
        if (param->getAddrScope() != as_PARAM_DEF) {
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), topic, curString(),
                       "`%s' requiere m\xe1s par\xe1metros", p->getName());
            return false;
        }
        // The default value is read from the parameter's address, with as many cells as its type
        // takes.
        gen_emit(i_LD_CONST, param->address(), static_cast<unsigned>(param->getType()->getSize()));
    }
    return true;
}

// A variable named as an argument by reference, leer or intercambiar: its address, with
// selectors. A single character of a string cannot be passed; charMessage says why.
TipoDato* ZQParser::isByRef(const char* topic, const char* charMessage) {
    // The name is kept as a std::string, so the messages below do not depend on the current token.
    const std::string name(tokenText());
    BaseSimb* s = table->find(SimbName(name), ss_ALL);
    if (!s) {
        raiseError_undef_ident("params.ref", name.c_str());
        return nullptr;
    }
    auto* v = s->tipo() == to_VAR ? static_cast<Var*>(s) : nullptr;
    if (!v) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "params.ref", curString(),
                   "`%s' no es una variable; no puede ser pasado por referencia", name.c_str());
        return nullptr;
    }
    if (v->getTipoVida() == tv_CONST) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "params.ref", curString(),
                   "`%s' es constante; no puede ser pasado por referencia", name.c_str());
        return nullptr;
    }
    // A variable whose declaration is still being completed cannot be used yet; this is reported
    // under topic "expr".
    if (!v->is_confirmed()) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                   "`%s' no puede usarse aun porque falta completar su declaraci\xf3n",
                   name.c_str());
        return nullptr;
    }
    gen_ld_addr(v);
    skip();
    TipoDato* t = v->getType();
    if (tokenKind == tk_LBRACKET || tokenKind == tk_DOT) t = selector(v, t);
    // A null charMessage, as sent_desde passes, skips this check.
    if (t && charMessage && is_simple(t, s_STR) && tokenKind == tk_LBRACKET) {
        raiseError_generic(topic, charMessage);
        return nullptr;
    }
    return t;
}

void ZQParser::sent_si() {
    const char* topic = "sent.si";
    // The i_JMP with operand 2 is emitted just before exitJump. Each finished branch jumps back to
    // exitJump, and only that one jump is patched to the end of the statement, however many
    // branches there are.
    gen_emit(i_JMP, 2);
    const int exitJump = emit_forward(i_JMP);
    skip();
    if (!expr_booleana()) return;
    // falseJump always holds the jump taken when the latest condition is false. It is patched to
    // the start of the next branch, or to the end of the statement.
    int falseJump = emit_forward(i_JMPF);
    if (!expect(tk_LBRACE, topic, "`{' luego de la condici\xf3n")) return;
    skip();
    for (;;) {
        sentencias_hasta({tk_RBRACE, tk_SINO, tk_SINO_SI});
        if (!running) return;
        if (tokenKind == tk_SINO_SI) {
            emit_back(i_JMP, exitJump);
            patch_to(falseJump, code->nextAddr());
            // The `sinosi' condition gets its own line marker because it is evaluated apart from
            // the earlier condition.
            gen_line(lineNumber());
            skip();
            if (!expr_booleana()) return;
            falseJump = emit_forward(i_JMPF);
            continue;
        }
        if (tokenKind == tk_SINO) {
            emit_back(i_JMP, exitJump);
            patch_to(falseJump, code->nextAddr());
            skip();
            sentencias_hasta({tk_RBRACE});
            if (!expect(tk_RBRACE, topic, "`}' para cerrar sentencia condicional")) return;
            skip();
            break;
        }
        if (!expect(tk_RBRACE, topic, "`}' para cerrar sentencia condicional")) return;
        skip();
        // With no `sino', a false condition continues right after the statement.
        patch_to(falseJump, code->nextAddr());
        break;
    }
    // Patched last, once the address after the whole statement is known.
    patch_to(exitJump, code->nextAddr());
}

void ZQParser::sent_eval() {
    const char* topic = "sent.eval";
    skip();
    if (!expect(tk_LBRACE, topic, "`{' luego de `eval'")) return;
    skip();
    gen_emit(i_JMP, 2);
    const int exitJump = emit_forward(i_JMP);
    // An `eval' with no `caso' is allowed only when it is empty, `{}'.
    if (tokenKind != tk_RBRACE && !expect(tk_CASO, topic, "la lista de casos a evaluar")) return;
    int falseJump = -1;
    // Each case patches the previous false jump to its own condition. When that condition fails,
    // control moves on to the next case.
    while (running && tokenKind == tk_CASO) {
        if (falseJump >= 0) patch_to(falseJump, code->nextAddr());
        skip();
        if (!expr_booleana()) return;
        falseJump = emit_forward(i_JMPF);
        sentencias_hasta({tk_CASO, tk_SINO, tk_RBRACE});
        emit_back(i_JMP, exitJump);
    }
    // The last false jump goes to the `sino' part, or to the end when there is none.
    if (falseJump >= 0) patch_to(falseJump, code->nextAddr());
    if (tokenKind == tk_SINO) {
        skip();
        sentencias_hasta({tk_RBRACE});
    }
    if (!expect(tk_RBRACE, topic, "`}' para cerrar sentencia condicional")) return;
    skip();
    patch_to(exitJump, code->nextAddr());
}

void ZQParser::sent_mientras() {
    const int start = loop_start();
    skip();
    if (!expr_booleana()) return;
    // The condition is tested at the top, so the body may run zero times.
    const int exitJump = emit_forward(i_JMPF);
    if (!expect(tk_LBRACE, "sent.mientras", "`{' luego de la condici\xf3n del ciclo")) return;
    skip();
    // The loop is registered only after its header is read, so the `salir' statements of the body
    // are attached to this loop.
    register_loop(tk_MIENTRAS, start);
    bloque_sentencias();
    emit_back(i_JMP, start);
    patch_to(exitJump, code->nextAddr());
    // Every `salir' inside the body is made to jump past the loop.
    fixup_exits(code->nextAddr());
    unregister_loop();
}

void ZQParser::sent_repetir() {
    const int start = loop_start();
    skip();
    register_loop(tk_REPETIR, start);
    // The body has no braces and ends at `hasta'. A `}' stops it too, which is then reported as a
    // missing `hasta'.
    sentencias_hasta({tk_HASTA, tk_RBRACE});
    if (!expect(tk_HASTA, "sent.repetir", "`hasta' y una condici\xf3n para terminar el ciclo")) {
        return;
    }
    gen_line(lineNumber());
    skip();
    if (!expr_booleana()) return;
    // A false condition jumps back to start, so the body always runs at least once.
    emit_back(i_JMPF, start);
    fixup_exits(code->nextAddr());
    unregister_loop();
}

// The variable's address, the start, the end and the step stay on the stack for the whole
// loop, with an ascending flag on top of them.
void ZQParser::sent_desde() {
    const char* topic = "sent.desde";
    skip();
    if (!expect(tk_IDENT, topic, "el nombre de una variable para el ciclo `desde'")) return;
    // isByRef pushes the control variable's address, which is the first of the values kept on the
    // stack.
    TipoDato* t = isByRef(topic, nullptr);
    if (!t) return;
    if (!is_simple(t, s_NUM)) {
        raiseError_type_mismatch(topic, tNum, t);
        return;
    }
    if (!expect(tk_ASSIGN, topic, "`='")) return;
    skip();
    if (!expr_numerica(topic, &ZQParser::expr_simple)) return;
    // The start, the end and the step each pass through the sf_INT routine before the next one is
    // parsed.
    gen_emit(i_CALL_STDF, sf_INT, 0);
    if (!expect(tk_HASTA, topic, "`hasta'")) return;
    skip();
    TipoDato* end = expr_simple();
    if (!end) return;
    if (is_simple(end, s_BOOL)) {
        raiseError_generic(topic,
                           "El valor final del ciclo desde se especifica con un valor num\xe9rico; "
                           "se encontr\xf3 una condici\xf3n l\xf3gica");
        return;
    }
    if (!is_simple(end, s_NUM)) {
        raiseError_type_mismatch(topic, tNum, end);
        return;
    }
    gen_emit(i_CALL_STDF, sf_INT, 0);
    if (tokenKind == tk_PASO) {
        skip();
        if (!expr_numerica(topic, &ZQParser::expr_simple)) return;
        gen_emit(i_CALL_STDF, sf_INT, 0);
    } else {
        // Without `paso', the step is 1.
        gen_emit(i_LD_NUM, 1);
    }
    if (!expect(tk_LBRACE, topic, "`{' para iniciar el cuerpo del ciclo")) return;
    skip();
    // Copies of two of the kept values feed i_STORE with size 1, which writes the start into the
    // control variable.
    gen_emit(i_DUP, -3);
    gen_emit(i_DUP, -3);
    gen_emit(i_STORE, 0, 1);
    gen_emit(i_DUP, 0);
    gen_emit(i_LD_NUM, 1);
    // The flag compares a copy of the step with 1: a step of 2 gives true, and a step of -1 gives
    // false.
    gen_emit(i_GE);
    // start lies after the setup, so the initial store and the flag are computed once while the
    // test runs on every turn.
    const int start = code->nextAddr();
    for (const INST& i : desde_test) gen_emit(i.opcode, i.op1, i.op2);
    // When the desde_test sequence leaves true, the loop is left.
    const int exitJump = emit_forward(i_JMPT);
    register_loop(tk_DESDE, start);
    bloque_sentencias();
    // The desde_step sequence runs after each pass through the body and before the jump back to
    // the test.
    for (const INST& i : desde_step) gen_emit(i.opcode, i.op1, i.op2);
    emit_back(i_JMP, start);
    patch_to(exitJump, code->nextAddr());
    fixup_exits(code->nextAddr());
    unregister_loop();
    // Removes the 5 kept cells: the address, the start, the end, the step and the flag.
    gen_emit(i_POP, 0, 5);
}

void ZQParser::sent_salir() {
    if (loopDepth <= 0) {
        raiseError_generic("sent.salir",
                           "La sentencia `salir' solo puede usarse dentro de un ciclo");
        return;
    }
    // The jump is recorded under tk_SALIR and left unpatched until fixup_exits of the innermost
    // enclosing loop.
    loops.Add({tk_SALIR, emit_forward(i_JMP)});
    skip();
}

void ZQParser::sent_retorna() {
    const char* topic = "sent.retorna";
    ProcInfo* p = table->curProc();
    TipoDato* t = p->getType();
    // A subroutine without a result type is a procedure, so `retorna' is rejected there.
    if (!t) {
        raiseError_generic(topic, "La sentencia `retorna' solo puede usarse en una funci\xf3n");
        return;
    }
    skip();
    // The address of the result slot is pushed before the value, so i_STORE finds it under the
    // value.
    gen_emit(i_LD_ADDR_LOCAL, p->getRetAddr());
    TipoDato* value = expr_constructor_literal(t);
    if (!value) return;
    if (!sameTypes(t, value, 1)) {
        raiseError_type_mismatch(topic, t, value);
        return;
    }
    gen_emit(i_STORE, 0, static_cast<unsigned>(t->getSize()));
    // An optional `;' may come between `retorna' and `fin'.
    if (tokenKind == tk_SEMICOLON) skip();
    if (tokenKind != tk_FIN) {
        raiseError_generic(topic,
                           "La sentencia `retorna' debe ser la \xfaltima del subprograma, justo "
                           "antes de `fin'");
        return;
    }
    // Set only after the value has been stored and `fin' follows.
    retornaSeen = true;
}
