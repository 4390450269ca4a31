/*
 * Defines two constant transfer kinds between responsible persons, one over materials and one over
 * fixed assets.
 */
#include "MolTransferKind.h"

namespace nledmark {

// The values are positional in the order of MolTransferKind's fields, so adding or reordering a
// field shifts every value after it.
const MolTransferKind kMatTransfer = {
    "ledmark_mat_mol_to_mol",
    "mats",
    "Внутреннее перемещение МЗ",
    "Внутреннее перемещение МЗ",
    "Выбор мат-ов:",
    "Укажите коды материалов через запятую",
    "spr_stovan_mat",
    false,
    "105",
    "340",
    "440",
    "340",
    "340001",
    "материалы",
    true,
    false,
};

// Mirrors kMatTransfer field by field; its two trailing flags are the reverse of the materials
// kind.
const MolTransferKind kOsTransfer = {
    "ledmark_os_mol_to_mol",
    "os",
    "Внутреннее перемещение ОС",
    "Внутреннее перемещение ОС",
    "Выбор ОС:",
    "Укажите коды основных средств через запятую",
    "spr_osn_sr",
    true,
    "101",
    "310",
    "410",
    "410",
    "310000",
    "Осн.средства",
    false,
    true,
};

} // namespace nledmark
