// Commands whose work is not built yet: they do nothing.
#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::ComAnalisi_Click() {}
void Quenlor::VocCorrLin_Click() {}
void Quenlor::VocCorrSov_Click() {}
void Quenlor::insFram_Click() {}
void Quenlor::elFram_Click() {}
void Quenlor::cancFram_Click() {}
void Quenlor::rioPron_Click() {}
void Quenlor::cercaFramm_Click() {}
void Quenlor::ListPron_Click() {}
void Quenlor::unFram_Click() {}
void Quenlor::CorLin_Click() {}
void Quenlor::CorSov_Click() {}
void Quenlor::canFram_Click() {}
void Quenlor::UnDiv_Click() {}
void Quenlor::ComGest_Click() {}
void Quenlor::TestoGest1_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
void Quenlor::TestoGest2_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
void Quenlor::avMa_Click() {}
void Quenlor::fraEs_Click() {}
void Quenlor::aCapoPu_Click() {}
void Quenlor::aCapoPuV_Click() {}
void Quenlor::aCapoVir_Click() {}
void Quenlor::aCapoduep_Click() {}
void Quenlor::aCapoIns_Click() {}
void Quenlor::elimPar_Click() {}
void Quenlor::aCapoPu2_Click() {}
void Quenlor::aCapoPuV2_Click() {}
void Quenlor::aCapoVir2_Click() {}
void Quenlor::aCapoIns2_Click() {}
void Quenlor::elimPar2_Click() {}

}  // namespace quenlor::shell
