// The frame's own state (the store's size, the data file, the current message), and the reset of
// the program's state that the start-up and every load do.
#include "frame/frame.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

namespace korvane {

int PalabrasAlmacen = PalabrasPorDefectoMD();
std::string ArchivoDatos;
RegistroMensaje Registro;

void IniEstadoFrame() {
  AvisosAnalisis = 1;
  AvisosPivote = 1;
  LimiteMatrizMemoria = 60000;
  LimiteEstadosSimples = 99;
  LimiteVariablesDiseno = 1000;
  LimiteFactoresEscala = 5000;
  ModoPrograma = "ANAL";
  LeerModeloAnalisis = 0;
  ModeloDibujable = 0;
  nError = -1;
  NITFUN = 0;
  RepiteIteracion = 0;
  IniciarAtributos = 1;
  FuncionesDibujadas = 0;
  PrimerasGraficas = PrimerasGraficasKorvane{};
}

}  // namespace korvane
