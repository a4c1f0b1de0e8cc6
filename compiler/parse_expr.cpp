// Expressions: precedence levels, type checks, selectors and composite literals.
#include <cstdint>
#include <string>

#include "compiler/zqparser.h"

// Returns false when either type is null, so callers can pass an operand's type straight through;
// otherwise b decides equivalence against a, with strict passed on unchanged (0 in the operator
// checks, 1 in the literals).
bool ZQParser::sameTypes(TipoDato* a, TipoDato* b, int strict) {
    return a && b && b->typeEquiv(a, strict);
}

// Tests the type returned by getInnerType, not t itself; a null type yields false.
bool ZQParser::is_simple(TipoDato* t, TipoSimple ts) const {
    TDSimple* s = t ? as_simple(t->getInnerType()) : nullptr;
    return s && s->getTipoSimple() == ts;
}

// Most number tokens are integers of a few digits, which a long double holds exactly: they
// need not go through strtold.
long double ZQParser::numConstValue() {
    const char* text = getTokenString();
    uint64_t value = 0;
    int digits = 0;
    // Only the leading digits are scanned; a token such as "3.5" stops at the dot, so text[digits]
    // is not the terminator and the value comes from str2num.
    for (; text[digits] >= '0' && text[digits] <= '9'; ++digits)
        value = value * 10 + static_cast<uint64_t>(text[digits] - '0');
    // The 18-digit cap keeps value below 10^18, well inside uint64_t, so the accumulation cannot
    // wrap; "42" gives digits 2 and returns 42, while an empty token or a 19-digit one falls
    // through to str2num.
    if (digits > 0 && digits <= 18 && text[digits] == '\0') return static_cast<long double>(value);
    return str2num(text);
}

TipoDato* ZQParser::expresion() {
    // The OR level takes AND-level operands, and true is its deciding value: once one operand is
    // true the disjunction is true.
    return expr_logica(tk_OR, &ZQParser::expr_and, i_OR, true);
}

TipoDato* ZQParser::expr_and() {
    // The AND level sits between OR and the comparisons; false is the value that settles a
    // conjunction.
    return expr_logica(tk_AND, &ZQParser::expr_rel, i_AND, false);
}

// One of the two logical levels. The words evaluate both sides; a chain of the symbolic
// form jumps to its end with the deciding constant as soon as one operand decides it.
TipoDato* ZQParser::expr_logica(int opToken, TipoDato* (ZQParser::*operand)(), i_set op,
                                bool shortCircuitValue) {
    TipoDato* t = (this->*operand)();
    // The conditional jump follows the deciding value: jump-if-true for OR, jump-if-false for AND.
    const i_set test = shortCircuitValue ? i_JMPT : i_JMPF;
    while (t && tokenKind == opToken) {
        // Only the left operand's type is kept as the result; since every operand must be boolean,
        // t stays valid after the loop.
        if (!is_simple(t, s_BOOL)) {
            raiseError_type_mismatch("expr", tLog, t);
            return nullptr;
        }
        // The word form compiles both operands and then a single op instruction, with no jumps.
        if (!symbolicForm) {
            skip();
            TipoDato* right = (this->*operand)();
            if (!right) return nullptr;
            if (!is_simple(right, s_BOOL)) {
                raiseError_type_mismatch("expr", tLog, right);
                return nullptr;
            }
            gen_emit(op);
            continue;
        }
        gen_emit(i_JMP, 3);
        // constAddr marks the load of the deciding constant; each backward test in the chain lands
        // there, and the forward jump right after that load is patched at the end so that path
        // continues past the whole chain.
        const int constAddr = code->nextAddr();
        gen_emit(i_LD_CONST, addBoolConst(shortCircuitValue), 1);
        const int endJump = emit_forward(i_JMP);
        // The inner loop takes only symbolic operators; if the word form follows, the outer loop
        // handles it with t unchanged.
        while (tokenKind == opToken && symbolicForm) {
            // The test is emitted before the right operand is parsed, so it checks the value
            // computed so far: in an OR chain over a, b and c, a true a jumps back to the constant
            // true and b and c are not evaluated.
            emit_back(test, constAddr);
            skip();
            TipoDato* right = (this->*operand)();
            if (!right) return nullptr;
            if (!is_simple(right, s_BOOL)) {
                raiseError_type_mismatch("expr", tLog, right);
                return nullptr;
            }
        }
        // Patched only after the last operand, so the undecided path falls through with the last
        // operand's value.
        patch_to(endJump, code->nextAddr());
    }
    return t;
}

TipoDato* ZQParser::expr_rel() {
    // Comparisons do not chain: after one relational operator the result is returned, so in a < b
    // < c the second `<' is left to the caller.
    TipoDato* t = expr_simple();
    if (!t) return nullptr;
    i_set op;
    switch (tokenKind) {
        case tk_EQ:
            op = i_EQ;
            break;
        case tk_NE:
            op = i_NE;
            break;
        case tk_LT:
            op = i_LT;
            break;
        case tk_LE:
            op = i_LE;
            break;
        case tk_GT:
            op = i_GT;
            break;
        case tk_GE:
            op = i_GE;
            break;
        default:
            return t;
    }
    // The operator text is copied before skip() advances the token, for the error message; up to
    // two characters, e.g. "<=" or "<".
    const std::string opText = std::string(tokenText().substr(0, 2));
    skip();
    TipoDato* right = expr_simple();
    if (!right) return nullptr;
    // Both sides must be equivalent in the lenient mode 0 and then of simple structure, so arrays
    // and records cannot be compared; the result is always boolean.
    if (!sameTypes(t, right, 0)) {
        raiseError_type_mismatch("expr", t, right);
        return nullptr;
    }
    if (t->getStruct() != struct_SIMPLE) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                   "El operador `%s' solo puede usarse con los tipos numerico, cadenas y l\xf3gico",
                   opText.c_str());
        return nullptr;
    }
    gen_emit(op);
    return tLog;
}

TipoDato* ZQParser::expr_simple() {
    TipoDato* t = expr_termino();
    // Left-associative: a - b - c emits SUB after b and again after c, computing (a - b) - c.
    while (t && (tokenKind == tk_PLUS || tokenKind == tk_MINUS)) {
        const bool plus = tokenKind == tk_PLUS;
        const std::string opText = std::string(tokenText().substr(0, 2));
        // The left operand decides the instruction and the right one must match it, so t need not
        // change inside the loop.
        const bool isStr = is_simple(t, s_STR);
        // Strings accept `+' as concatenation but not `-'; this case is checked first so it gets
        // its own message instead of the general one below.
        if (!plus && isStr) {
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                       "El operador `%s' no es aplicable al tipo `%s'", opText.c_str(),
                       t->getName());
            return nullptr;
        }
        // Checked before skip() so the error position is the operator itself.
        if (!is_simple(t, s_NUM) && !isStr) {
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                       "El operador `%s' solo puede usarse con num\xe9ricos%s", opText.c_str(),
                       plus ? " y cadenas" : "");
            return nullptr;
        }
        skip();
        TipoDato* right = expr_termino();
        if (!right) return nullptr;
        if (!sameTypes(t, right, 0)) {
            raiseError_type_mismatch("expr", t, right);
            return nullptr;
        }
        gen_emit(isStr ? i_CONCAT : plus ? i_ADD : i_SUB);
    }
    return t;
}

TipoDato* ZQParser::expr_termino() {
    TipoDato* t = expr_factor();
    // Same left-to-right scheme as expr_simple, but all three operators need numbers; the right
    // operand is checked only against the left type, which is numeric by then.
    while (t && (tokenKind == tk_STAR || tokenKind == tk_DIV || tokenKind == tk_PERCENT)) {
        const i_set op = tokenKind == tk_STAR ? i_MUL : tokenKind == tk_DIV ? i_DIV : i_MOD;
        if (!is_simple(t, s_NUM)) {
            const std::string opText = std::string(tokenText().substr(0, 2));
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                       "El operador `%s' solo puede usarse con num\xe9ricos", opText.c_str());
            return nullptr;
        }
        skip();
        TipoDato* right = expr_factor();
        if (!right) return nullptr;
        if (!sameTypes(t, right, 0)) {
            raiseError_type_mismatch("expr", t, right);
            return nullptr;
        }
        gen_emit(op);
    }
    return t;
}

TipoDato* ZQParser::expr_factor() {
    // Every factor, including nested parentheses and unary signs, passes through this guard; when
    // it reports not ok the factor yields nullptr.
    Nesting guard(this);
    if (!guard.ok()) return nullptr;
    TipoDato* t = nullptr;
    switch (tokenKind) {
        case tk_NUMCONST: {
            const long double value = numConstValue();
            // The constant goes into the global pool and its index is loaded; number literals are
            // always typed tNum.
            gen_emit(i_LD_CONST, addGblConst(s_NUM, &value), 1);
            skip();
            t = tNum;
            break;
        }
        case tk_STRCONST:
            gen_emit(i_LD_CONST, addGblConst(s_STR, getTokenString()), 1);
            skip();
            t = tStr;
            break;
        case tk_LPAREN:
            skip();
            t = expresion();
            if (!t) return nullptr;
            if (tokenKind != tk_RPAREN) {
                raiseError_expect_token("expr", "`)'");
                return nullptr;
            }
            skip();
            break;
        case tk_PLUS:
        case tk_MINUS: {
            const bool minus = tokenKind == tk_MINUS;
            // The sign's position is saved before skip() so the error can point back at the sign
            // rather than at the operand after it.
            const int line = lineNumber();
            const int col = static_cast<int>(getTokenPos());
            skip();
            // The operand is a whole factor including its own `^' chain, so -2^2 negates the
            // power: 2^2 gives 4, then NEG gives -4; returning early keeps the caret loop below
            // from running again.
            t = expr_factor();
            if (!t) return nullptr;
            if (!is_simple(t, s_NUM)) {
                raiseError(
                    lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                    "El signo que est\xe1 en la la l\xednea %d, columna %d no puede aplicarse "
                    "al operando que le sigue, que no es num\xe9rico",
                    line, col);
                return nullptr;
            }
            if (minus) gen_emit(i_NEG);
            return t;
        }
        case tk_NOT:
            skip();
            // Negation takes a whole comparison as operand: for NOT x < 3 the operand is x < 3,
            // and a numeric operand alone is rejected.
            t = expr_rel();
            if (!t) return nullptr;
            if (!is_simple(t, s_BOOL)) {
                raiseError_type_mismatch("expr", tLog, t);
                return nullptr;
            }
            gen_emit(i_NOT);
            return t;
        case tk_IDENT:
            t = expr_factor_ident();
            break;
        default:
            raiseError_expect_token("expr", "un factor como parte de la expresi\xf3n");
            return nullptr;
    }
    // The right operand is another factor that runs its own caret loop, so powers are
    // right-associative: 2^3^2 compiles 3^2 first, giving 2^9 = 512.
    while (t && tokenKind == tk_CARET) {
        if (!is_simple(t, s_NUM)) {
            raiseError_type_mismatch("expr", tNum, t);
            return nullptr;
        }
        skip();
        TipoDato* right = expr_factor();
        if (!right) return nullptr;
        if (!is_simple(right, s_NUM)) {
            raiseError_type_mismatch("expr", tNum, right);
            return nullptr;
        }
        gen_emit(i_POW);
    }
    return t;
}

TipoDato* ZQParser::expr_factor_ident() {
    // The name is copied before any skip() replaces the current token.
    const std::string name(tokenText());
    BaseSimb* s = table->find(SimbName(name), ss_ALL);
    if (!s) {
        raiseError_undef_ident("expr", name.c_str());
        return nullptr;
    }
    switch (s->tipo()) {
        case to_VAR: {
            auto* v = static_cast<Var*>(s);
            if (!v->is_confirmed()) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                           "`%s' no puede usarse aun porque falta completar su declaraci\xf3n",
                           name.c_str());
                return nullptr;
            }
            skip();
            TipoDato* t = v->getType();
            // Without a selector the value is loaded directly; with one, the address is loaded and
            // the selectors adjust it.
            if (tokenKind != tk_LBRACKET && tokenKind != tk_DOT) {
                gen_ld_val(v);
                return t;
            }
            // A string variable indexed directly keeps its value on the stack and goes to
            // character selection instead of address arithmetic.
            if (is_simple(t, s_STR) && tokenKind == tk_LBRACKET) {
                gen_ld_val(v);
                return selector_cadena();
            }
            gen_ld_addr(v);
            t = selector(v, t);
            if (!t) return nullptr;
            // The indirect load reads as many units as the selected type's size, so a selected
            // record or sub-array is loaded whole.
            gen_emit(i_LD_INDIRECT, 0, static_cast<unsigned>(t->getSize()));
            // selector stops at a `[' after a string component, so a string field or element
            // followed by [i] is indexed here.
            if (is_simple(t, s_STR) && tokenKind == tk_LBRACKET) return selector_cadena();
            return t;
        }
        case to_TIPO:
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), "param.real", curString(),
                       "`%s' es un nombre de tipo y no puede usarse en este contexto",
                       name.c_str());
            return nullptr;
        case to_PROC:
        case to_DLPROC: {
            auto* p = static_cast<ProcInfo*>(s);
            // Only procedures with a result type can appear in an expression; prepare_call and
            // llamada_sub must both succeed, and the latter fills result.
            if (!p->getType()) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                           "`%s' no es una funci\xf3n; no puede usarse como componente de una "
                           "expresi\xf3n",
                           name.c_str());
                return nullptr;
            }
            TipoDato* result = nullptr;
            if (!prepare_call(p) || !llamada_sub(p, &result)) return nullptr;
            return result;
        }
        default:
            raiseError_generic(".internal", "Error interno. Tipo de objeto inesperado");
            return nullptr;
    }
}

TipoDato* ZQParser::expr_booleana() {
    // Conditions require the parentheses; the expression inside may be any level, and its type is
    // checked only after `)' is consumed.
    if (tokenKind != tk_LPAREN) {
        raiseError_expect_token("expr", "`('");
        return nullptr;
    }
    skip();
    TipoDato* t = expresion();
    if (!t) return nullptr;
    if (tokenKind != tk_RPAREN) {
        raiseError_expect_token("expr", "`)'");
        return nullptr;
    }
    skip();
    if (!is_simple(t, s_BOOL)) {
        raiseError_type_mismatch("expr", tLog, t);
        return nullptr;
    }
    return t;
}

// A numeric value at the given level, checked as numerico for the given topic.
TipoDato* ZQParser::expr_numerica(const char* topic, TipoDato* (ZQParser::*level)()) {
    TipoDato* t = (this->*level)();
    if (!t) return nullptr;
    if (!is_simple(t, s_NUM)) {
        raiseError_type_mismatch(topic, tNum, t);
        return nullptr;
    }
    return t;
}

TipoDato* ZQParser::selector(Var* v, TipoDato* t) {
    if (v->tipo() != to_VAR) {
        raiseError(lineNumber(), static_cast<int>(getTokenPos()), "expr", curString(),
                   "`%s' no es una variable", v->getName());
        return nullptr;
    }
    // The selector is chosen by the component type, not the token: an array followed by `.' goes
    // to array_sel, which then reports the missing `['.
    while (t && (tokenKind == tk_LBRACKET || tokenKind == tk_DOT)) {
        TipoDato* inner = t->getInnerType();
        if (auto* a = dynamic_cast<TDArray*>(inner)) {
            t = array_sel(a);
        } else if (auto* r = dynamic_cast<TDRec*>(inner)) {
            t = rec_sel(r);
        } else if (is_simple(inner, s_STR)) {
            // For a string the `[' is left unconsumed and the current type returned, so the caller
            // performs character selection.
            if (tokenKind == tk_LBRACKET) return t;
            raiseError_generic(
                "expr",
                "El `.' se usa para seleccionar un campo de registro; no se usa con cadenas");
            return nullptr;
        } else {
            raiseError_generic("expr",
                               "Este elemento no puede llevar selector; no es cadena ni arreglo");
            return nullptr;
        }
    }
    return t;
}

TipoDato* ZQParser::array_sel(TDArray* a) {
    if (tokenKind != tk_LBRACKET) {
        raiseError_expect_token("arreglos", "`[' para seleccionar un elemento del arreglo");
        return nullptr;
    }
    skip();
    for (;;) {
        // Subscripts are parsed at the additive level, so a comparison is not taken as an index.
        TipoDato* index = expr_simple();
        if (!index) return nullptr;
        if (!is_simple(index, s_NUM)) {
            raiseError_generic(
                "arreglos",
                "Se requiere una expresi\xf3n num\xe9rica para seleccionar un elemento");
            return nullptr;
        }
        TipoDato* elements = a->getElementsType();
        // Each subscript emits one INDEX carrying the size of the elements at that dimension.
        gen_emit(i_INDEX, 0, static_cast<unsigned>(elements->getSize()));
        // A comma steps into the element type as the next array: for m[i, j] over an array of
        // arrays, i indexes the outer array and j the inner one.
        if (tokenKind == tk_COMMA) {
            a = dynamic_cast<TDArray*>(elements);
            if (!a) {
                raiseError_generic(
                    "arreglos",
                    "Se est\xe1 pidiendo m\xe1s dimensiones de las que tiene el arreglo");
                return nullptr;
            }
            skip();
            continue;
        }
        if (tokenKind != tk_RBRACKET) {
            raiseError_expect_token("arreglos", "`]' para cerrar el sub\xedndice");
            return nullptr;
        }
        skip();
        // Returns the type after the last subscript, which may itself be an array or record for
        // further selectors.
        return elements;
    }
}

TipoDato* ZQParser::rec_sel(TDRec* r) {
    if (tokenKind != tk_DOT) {
        raiseError_expect_token("registros", "`.' para seleccionar un campo del registro");
        return nullptr;
    }
    skip();
    if (tokenKind != tk_IDENT) {
        raiseError_expect_token("registros", "un nombre de campo");
        return nullptr;
    }
    // offset sums the sizes of the fields before the match: with fields of sizes 8 and 4 before
    // it, a third field adds 12 to the address, while the first field needs no addition.
    int offset = 0;
    // Linear search in declaration order; the first field with the name wins.
    for (int i = 0; i < r->fieldCount(); ++i) {
        Var* f = r->findField(i);
        if (std::string(f->getName()) == getTokenString()) {
            if (offset != 0) {
                gen_emit(i_LD_INT, offset);
                gen_emit(i_ADDR_ADD);
            }
            skip();
            return f->getType();
        }
        offset += f->getType()->getSize();
    }
    raiseError(lineNumber(), static_cast<int>(getTokenPos()), "registros", curString(),
               "`%s' no existe como campo del registro", getTokenString());
    return nullptr;
}

TipoDato* ZQParser::selector_cadena() {
    if (tokenKind != tk_LBRACKET) {
        raiseError_expect_token("cadena",
                                "`[' para seleccionar un car\xe1"
                                "cter de la cadena");
        return nullptr;
    }
    skip();
    // Unlike array subscripts, the character index is a full expression, required to be numeric.
    if (!expr_numerica("cadena", &ZQParser::expresion)) return nullptr;
    if (tokenKind != tk_RBRACKET) {
        raiseError_expect_token("cadena", "`]' para cerrar el sub\xedndice");
        return nullptr;
    }
    skip();
    gen_call_substr();
    return tStr;
}

TipoDato* ZQParser::expr_constructor_literal(TipoDato* expected) {
    Nesting guard(this);
    if (!guard.ok()) return nullptr;
    // Without an opening brace the value is an ordinary expression, so elements of a literal may
    // be plain values.
    if (tokenKind != tk_LBRACE) return expresion();
    // The brace form needs an expected array or record type to decide its shape; a null or simple
    // expected type is an error.
    TipoDato* inner = expected ? expected->getInnerType() : nullptr;
    if (auto* a = dynamic_cast<TDArray*>(inner)) return literal_array(a);
    if (auto* r = dynamic_cast<TDRec*>(inner)) return literal_registro(r);
    raiseError_expect_token("expr", "un valor simple, no un literal compuesto");
    return nullptr;
}

// The elements are pushed in order and gathered into one block by a single i_DIM.
TipoDato* ZQParser::literal_array(TDArray* a) {
    const char* topic = "expr.arreglos.lit";
    const int n = a->getDim();
    TipoDato* elements = a->getElementsType();
    skip();
    // An empty list is accepted only for open arrays and loads a null array instead of building a
    // block.
    if (tokenKind == tk_RBRACE) {
        if (!a->isOpen()) {
            raiseError_generic(topic, "La forma {} solo puede usarse con arreglos abiertos");
            return nullptr;
        }
        gen_emit(i_LD_NULLARRAY);
        skip();
        return a;
    }
    // Two numbers are pushed before the elements, the first one telling whether the array is open.
    gen_emit(i_LD_NUM, a->isOpen() ? 1 : 0);
    gen_emit(i_LD_NUM, 1);
    int count = 0;
    bool fill = false;
    TipoDato* first = nullptr;
    for (;;) {
        // Each element is parsed with the element type as its expected type, so nested braces
        // build arrays of arrays or of records.
        TipoDato* t = expr_constructor_literal(elements);
        if (!t) return nullptr;
        if (!sameTypes(elements, t, 1)) {
            raiseError_type_mismatch(topic, elements, t);
            return nullptr;
        }
        if (a->isOpen()) {
            // In an open array, elements must also match the first element exactly, not only the
            // declared element type.
            if (first && !sameTypes(first, t, 1)) {
                raiseError_generic(topic,
                                   "Todos los elementos del arreglo deben ser id\xe9nticos en tipo "
                                   "al primero de ellos; este elemento no lo es");
                return nullptr;
            }
            if (!first) first = t;
        }
        ++count;
        if (tokenKind == tk_RBRACE) break;
        if (tokenKind != tk_COMMA) {
            raiseError_expect_token(
                topic,
                "coma para separar cada elemento, o `}' para finalizar la lista de elementos");
            return nullptr;
        }
        // The limit is checked at the comma after an element: with n = 3, {1,2,3} passes, while
        // {1,2,3,4} fails at the comma after 3.
        if (!a->isOpen() && count == n) {
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), topic, curString(),
                       "Se econtraron %d elementos; el l\xedmite es %d", count, n);
            return nullptr;
        }
        skip();
        // `...' may only follow a comma and must be the last item before `}'.
        if (tokenKind == tk_ELLIPSIS) {
            if (a->isOpen()) {
                raiseError_generic(topic,
                                   "La forma `...' solo puede usarse con arreglos que fueron "
                                   "declarados con tama\xf1o espec\xed"
                                   "fico, no con `*'");
                return nullptr;
            }
            skip();
            if (tokenKind != tk_RBRACE) {
                raiseError_expect_token(topic,
                                        "`}' para finalizar la lista de elementos del arreglo");
                return nullptr;
            }
            fill = true;
            break;
        }
    }
    const int size = elements->getSize();
    if (count < n) {
        if (!fill) {
            raiseError(lineNumber(), static_cast<int>(getTokenPos()), topic, curString(),
                       "Hay %d elemento%s; se requiere%s %d", count, count >= 2 ? "s" : "",
                       n >= 2 ? "n" : "", n);
            return nullptr;
        }
        // Missing elements are filled by REPLICATE: with n = 4 and {7, ...}, count is 1, so it
        // gets 3 and the element size, and count becomes 4.
        gen_emit(i_REPLICATE, n - count, static_cast<unsigned>(size));
        count = n;
    }
    skip();
    // The block size is the element count times the element size: 4 elements of size 8 give 32.
    gen_emit(i_DIM, 0, static_cast<unsigned>(count * size));
    return a;
}

// Records are flat: the field values are simply pushed one after the other.
TipoDato* ZQParser::literal_registro(TDRec* r) {
    const char* topic = "expr.registros.lit";
    const int fields = r->fieldCount();
    skip();
    // Values are positional: the i-th value must match the i-th declared field.
    for (int i = 0;;) {
        TipoDato* ft = r->findField(i)->getType();
        TipoDato* t = expr_constructor_literal(ft);
        if (!t) return nullptr;
        if (!sameTypes(ft, t, 1)) {
            raiseError_type_mismatch(topic, ft, t);
            return nullptr;
        }
        ++i;
        if (tokenKind == tk_COMMA) {
            // A comma after the last field means too many values; a `}' before all fields are
            // given means too few.
            if (i == fields) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), topic, curString(),
                           "El registro tiene solo %d campo%s", fields, fields >= 2 ? "s" : "");
                return nullptr;
            }
            skip();
            continue;
        }
        if (tokenKind == tk_RBRACE) {
            if (i < fields) {
                raiseError(lineNumber(), static_cast<int>(getTokenPos()), topic, curString(),
                           "Faltan campos; el registro tiene %d", fields);
                return nullptr;
            }
            break;
        }
        raiseError_expect_token(topic, i < fields
                                           ? "coma para separar los campos, o `}' para finalizar"
                                           : "`}' para finalizar la lista de campos del registro");
        return nullptr;
    }
    // Consumes the closing `}'.
    skip();
    return r;
}
