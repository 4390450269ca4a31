/*
 * Keeps a form's grid, note and buttons where its template put them relative to the bottom edge.
 * MeasureFormLayout reads those distances once, before the first placing, and PlaceFormParts
 * reapplies them to the current client area, stretching the grid between header and note.
 */
#include "FormLayout.h"

namespace nledmark {

namespace {

void MoveTo(CWnd* control, int x, int y)
{
    // A missing control is passed over, which is how buttons the form lacks are skipped.
    if (control)
        control->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The control's rectangle in the form's client coordinates, or an empty one.
CRect PlaceOf(CWnd* form, CWnd* control)
{
    CRect r;
    if (!control || !control->GetSafeHwnd())
        return r;
    control->GetWindowRect(&r);
    form->ScreenToClient(&r);
    return r;
}

} // namespace

CFormLayout MeasureFormLayout(CScrollView* form, CWnd* grid, UINT noteLabel, UINT noteField, UINT button)
{
    // Zeros stay when form or grid is missing; an absent note field or button leaves its figures
    // 0.
    CFormLayout layout{0, 0, noteLabel, noteField, 0, 0, 0};
    if (!form || !grid)
        return layout;
    const int height = form->GetTotalSize().cy;
    const CRect g = PlaceOf(form, grid);
    layout.gridTop = g.top;
    layout.gridBottomGap = height - g.bottom;
    if (CWnd* field = noteField ? form->GetDlgItem(noteField) : nullptr) {
        const CRect n = PlaceOf(form, field);
        layout.noteFieldX = n.left;
        layout.noteFromBottom = height - n.top;
    }
    if (CWnd* b = form->GetDlgItem(button))
        layout.buttonsFromBottom = height - PlaceOf(form, b).top;
    return layout;
}

void PlaceFormParts(CWnd* form, CWnd* grid, const CFormLayout& layout,
                    std::initializer_list<std::pair<UINT, int>> buttons)
{
    if (!form || !grid || !grid->GetSafeHwnd())
        return;
    CRect client;
    form->GetClientRect(&client);
    const int bottom = client.Height();
    // With client height 600, gridTop 40 and gridBottomGap 80, the grid gets height 480 across the
    // whole width.
    grid->MoveWindow(0, layout.gridTop, client.Width(), bottom - layout.gridTop - layout.gridBottomGap);
    MoveTo(form->GetDlgItem(layout.noteLabel), 10, bottom - layout.noteFromBottom);
    MoveTo(form->GetDlgItem(layout.noteField), layout.noteFieldX, bottom - layout.noteFromBottom);
    for (const auto& [id, x] : buttons)
        MoveTo(form->GetDlgItem(id), x, bottom - layout.buttonsFromBottom);
}

} // namespace nledmark
