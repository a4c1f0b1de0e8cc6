// The result text of an evaluation: values as the language prints them, structures in
// braces, all cut at the end of the caller's buffer.
#include <cstring>

#include "compiler/simbolos.h"
#include "debugger/deb_exprparser.h"

namespace {

// Smaller buffers receive nothing: not even a short error text would fit.
constexpr unsigned kSmallestBuffer = 12;

}  // namespace

void DEB_ExprParser::append(const char* text, size_t n) {
    const size_t room = size < kSmallestBuffer || full() ? 0 : size - 1 - length;
    if (n > room) {
        cut = true;
        n = room;
    }
    if (n == 0) return;
    std::memcpy(result + length, text, n);
    length += static_cast<unsigned>(n);
    result[length] = '\0';
}

void DEB_ExprParser::append(const char* text) {
    append(text, std::strlen(text));
}

void DEB_ExprParser::setResult(const char* text, TipoSimple ts) {
    length = 0;
    cut = false;
    if (!result || size == 0) return;
    result[0] = '\0';
    if (ts == s_STR) append("\"");
    append(text);
    if (ts == s_STR) append("\"");
}

void DEB_ExprParser::addOneResultValue(const ZQVal* v) {
    switch (v->tipo) {
        case s_NUM:
            return append(num2str_def_format(num_of(v)));
        case s_BOOL:
            return append(bool2str(v->b));
        case s_STR:
            append("\"");
            append(v->str ? v->str : "");
            return append("\"");
        default:
            return append("**tipo basico inesperado**");
    }
}

// Each part is written by its declared type; a cell whose tag does not fit that type is
// shown as unexpected rather than read as something it is not.
void DEB_ExprParser::addResultVar(TipoDato* t, const ZQVal* v) {
    if (full()) return;
    if (auto* a = dynamic_cast<TDArray*>(t)) {
        TipoDato* elements = a->getElementsType();
        if (v->tipo != s_CLUSTER || !elements) return append("**tipo basico inesperado**");
        if (!v->cluster) return append("{}");
        const int k = elements->getSize() > 0 ? elements->getSize() : 1;
        const int n = v->cluster->get_size() / k;
        append("{");
        for (int i = 0; i < n && !full(); ++i) {
            if (i > 0) append(", ");
            addResultVar(elements, v->cluster->cells + static_cast<long>(i) * k);
        }
        return append("}");
    }
    if (auto* r = dynamic_cast<TDRec*>(t)) {
        append("{");
        int offset = 0;
        for (int i = 0; i < r->fieldCount() && !full(); ++i) {
            if (i > 0) append(", ");
            TipoDato* field = r->findField(i)->getType();
            addResultVar(field, v + offset);
            offset += field->getSize();
        }
        return append("}");
    }
    if (auto* s = dynamic_cast<TDSimple*>(t)) {
        if (v->tipo != s->getTipoSimple()) return append("**tipo basico inesperado**");
        return addOneResultValue(v);
    }
    append("**estructura desconocida**");
}
