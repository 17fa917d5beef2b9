#include "app/TMain.h"

// Commands whose behaviour is still to come; each tells the user so.
namespace vellicor {

void TMain::Button1Click() { commandNotBuiltYet(); }
void TMain::Button2Click() { commandNotBuiltYet(); }
void TMain::Button3Click() { commandNotBuiltYet(); }
void TMain::ListView1DblClick() { commandNotBuiltYet(); }
void TMain::SpeedButton1Click() { commandNotBuiltYet(); }
void TMain::SpeedButton2Click() { commandNotBuiltYet(); }
void TMain::N4Click() { commandNotBuiltYet(); }
void TMain::N5Click() { commandNotBuiltYet(); }
void TMain::N6Click() { commandNotBuiltYet(); }
void TMain::N7Click() { commandNotBuiltYet(); }
void TMain::N17Click() { commandNotBuiltYet(); }
void TMain::Gateway6Click() { commandNotBuiltYet(); }
void TMain::StopTests() {}
std::uint8_t TMain::activeTests() const { return 0; }
void TMain::N1Click() { commandNotBuiltYet(); }
void TMain::G1Click() { commandNotBuiltYet(); }
void TMain::G2Click() { commandNotBuiltYet(); }
void TMain::Button11Click() { commandNotBuiltYet(); }
void TMain::Button12Click() { commandNotBuiltYet(); }
void TMain::Button13Click() { commandNotBuiltYet(); }
void TMain::Button14Click() { commandNotBuiltYet(); }
void TMain::Button15Click() { commandNotBuiltYet(); }
void TMain::Button16Click() { commandNotBuiltYet(); }
void TMain::N2Click() { commandNotBuiltYet(); }
void TMain::N3Click() { commandNotBuiltYet(); }
void TMain::Button7Click() { commandNotBuiltYet(); }

} // namespace vellicor
