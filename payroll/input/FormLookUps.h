// The fields the payroll's forms look their records up by (FormInput.h):
// the employee, his position row and the number of his record on every
// payroll form; a book's code on the books; the codes above a month's grid.
#pragma once

namespace npaymar {

void RegisterFormLookUps();

} // namespace npaymar
