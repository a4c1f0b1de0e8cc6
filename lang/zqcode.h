#pragma once

#include <cassert>
#include <cstdint>

// Every operation code, once: its name and number. The enum, the names and the plain loop's
// table of handlers are made from this list; any other value aborts the run with
// "Instruccion no valida".
#define ZQ_OPCODES(X) \
    X(ADD, 10) \
    X(DIV, 11) \
    X(MOD, 12) \
    X(MUL, 13) \
    X(POW, 14) \
    X(SUB, 15) \
    X(NEG, 16) \
    X(CONCAT, 20) \
    X(EQ, 30) \
    X(GT, 31) \
    X(GE, 32) \
    X(LT, 33) \
    X(LE, 34) \
    X(NE, 35) \
    X(AND, 40) \
    X(OR, 41) \
    X(NOT, 42) \
    X(LD_DEFVAL, 50) \
    X(ENTER, 52) \
    X(JMP, 60) \
    X(JMPF, 61) \
    X(JMPT, 62) \
    X(CALL_STDF, 63) \
    X(CALL, 64) \
    X(RET, 65) \
    X(HALT, 66) \
    X(LD_NUM, 70) \
    X(LD_CONST, 71) \
    X(LD_ADDR_LOCAL, 72) \
    X(LD_ADDR_GLOBAL, 73) \
    X(LD_GLOBAL, 74) \
    X(STORE, 75) \
    X(LD_LOCAL, 76) \
    X(LD_INDIRECT, 77) \
    X(LD_INT, 78) \
    X(CHKSTK, 100) \
    X(ADDR_ADD, 101) \
    X(POP, 103) \
    X(DUP, 104) \
    X(REPLICATE, 105) \
    X(LINE, 110) \
    X(LINE_BREAK, 111) \
    X(LINE_RET, 112) \
    X(LIB_LOAD, 120) \
    X(LIB_SYM, 121) \
    X(CALL_EXT, 122) \
    X(LD_NULLARRAY, 200) \
    X(DIM, 201) \
    X(INDEX, 202)

enum i_set : int32_t {
#define ZQ_OPCODE_ENUM(name, number) i_##name = number,
    ZQ_OPCODES(ZQ_OPCODE_ENUM)
#undef ZQ_OPCODE_ENUM
};

// The opcode's name ("i_ADD" ...), or null for a value outside the table.
const char* i_set_name(int32_t op);

struct INST {
    i_set opcode;
    int32_t op1;
    uint32_t op2;
};

constexpr int ZQCODE_MAX_INSTS = 100000;

// The code segment: a fixed array of instructions filled by emit.
class ZQCode {
  protected:
    INST* code = nullptr;
    int code_size = 0;
    int addr = 0;
    unsigned char debug = 0;

  public:
    explicit ZQCode(int capacity);
    ZQCode(const ZQCode&) = delete;
    ZQCode& operator=(const ZQCode&) = delete;
    virtual ~ZQCode();

    bool createCodeSeg(int capacity);
    void destroyCodeSeg();
    INST* getInst(int i) const;
    // Called for every instruction a compilation makes, hence defined here to be inlined.
    void emit(i_set op, int op1 = 0, unsigned op2 = 0) {
        assert(code != nullptr);
        if (addr < code_size) code[addr++] = INST{op, op1, op2};
    }
    int nextAddr() const { return addr; }
    int getCodeSize() const { return code_size; }
    void setDebugFlag(int flag) { debug = static_cast<unsigned char>(flag); }
    int getDebugFlag() const { return debug; }
    void shallowCopy(const ZQCode* other);
};
