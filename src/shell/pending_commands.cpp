// Commands whose work is not built yet: they do nothing.
#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::elencVoc_Click() {}
void Quenlor::aggVoc_Click() {}
void Quenlor::CanModVoc_Click() {}
void Quenlor::riorVoc_Click() {}
void Quenlor::esci_Click() {}
void Quenlor::copiaVoc_Click() {}
void Quenlor::RicDopCom_Click() {}
void Quenlor::verstrad_Click() {}
void Quenlor::ListaVocaboli_KeyPress(int& /*keyAscii*/) {}
void Quenlor::ListaVocaboli_Click() {}
void Quenlor::ListaVocaboli_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
void Quenlor::VScroll1_Change() {}
void Quenlor::VScroll1_Scroll() {}
void Quenlor::tradFil_Click() {}
void Quenlor::tradTest_Click() {}
void Quenlor::tradImm_Click() {}
void Quenlor::tradVoc_Click() {}
void Quenlor::RicerPar_Click() {}
void Quenlor::TestoIn_KeyPress(int& /*keyAscii*/) {}
void Quenlor::TestoIn_Click() {}
void Quenlor::TradTesto_KeyDown(int /*keyCode*/, int /*shift*/) {}
void Quenlor::ComAnalisi_Click() {}
void Quenlor::RicOm_Click() {}
void Quenlor::ricGram_Click() {}
void Quenlor::cercSin_Click() {}
void Quenlor::Text4_KeyPress(int& /*keyAscii*/) {}
void Quenlor::Text4_Click() {}
void Quenlor::formFrasi_Click() {}
void Quenlor::inserPron_Click() {}
void Quenlor::FilTest_Click() {}
void Quenlor::fileFor_Click() {}
void Quenlor::applSom_Click() {}
void Quenlor::ApplPerm_Click() {}
void Quenlor::TradLett_Click() {}
void Quenlor::ConTest_Click() {}
void Quenlor::SenTest_Click() {}
void Quenlor::NotGram_Click() {}
void Quenlor::SezTest_Click() {}
void Quenlor::EvidTest_Click() {}
void Quenlor::Text2_Change() {}
void Quenlor::Text3_Change() {}
void Quenlor::Text5_Change() {}
void Quenlor::NuovoVoc_Click() {}
void Quenlor::Command1_Click() {}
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
void Quenlor::FormattaTesto() {}
void Quenlor::Filtro() {}
void Quenlor::FormString() {}
void Quenlor::FormOut() {}
void Quenlor::ElabFinale() {}
void Quenlor::FormNot() {}
void Quenlor::RicercaVoc() {}
void Quenlor::RicerRandom() {}
void Quenlor::InserimentoPronuncia() {}
void Quenlor::formFram() {}
void Quenlor::ScriviPronuncia() {}
void Quenlor::OrdinamentoVocab() {}
void Quenlor::aggiuntaVoc() {}
void Quenlor::SelScrol() {}
void Quenlor::InvTrad() {}

}  // namespace quenlor::shell
