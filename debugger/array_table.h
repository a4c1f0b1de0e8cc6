// A vector or a two-dimensional matriz as a table whose headers are its indexes; only the
// cells drawn are read, and a cell that changed since the previous pause is marked as the
// watch panel marks a value.
#pragma once

#include <string>
#include <wx/grid.h>

class PauseValues;

class ArrayTable : public wxGridTableBase {
  public:
    explicit ArrayTable(PauseValues& values) : values(values) {}

    // The array expr names, read in call; key names it from one pause to the next. A matriz
    // has columns, a vector one column.
    void mostrar(const std::string& expr, int call, const std::string& key, bool matriz);
    const std::string& expression() const { return expr; }
    // The expression of a cell.
    std::string celda(int row, int col) const;

    int GetNumberRows() override { return rows; }
    int GetNumberCols() override { return cols; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int, int) override { return false; }
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

  private:
    PauseValues& values;
    std::string expr, key;
    int call = 0;
    bool matriz = false;
    int rows = 0, cols = 0;
};
