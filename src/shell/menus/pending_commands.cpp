// Commands whose work is not built yet: they do nothing.
#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::copiaVoc_Click() {}
void Quenlor::RicDopCom_Click() {}
void Quenlor::RicOm_Click() {}
void Quenlor::ricGram_Click() {}
void Quenlor::cercSin_Click() {}
void Quenlor::Text4_KeyPress(int& /*keyAscii*/) {}
void Quenlor::Text4_Click() {}
void Quenlor::formFrasi_Click() {}
void Quenlor::NuovoVoc_Click() {}
void Quenlor::Command1_Click() {}

}  // namespace quenlor::shell
