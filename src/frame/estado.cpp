// Program-wide state that the frame owns or sets at start-up and at every load.
#include "frame/frame.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

namespace korvane {

int AvisosAnalisis = 1;
int AvisosPivote = 1;
int LimiteMatrizMemoria = 60000;
int LimiteEstadosSimples = 99;
int LimiteVariablesDiseno = 1000;
int LimiteFactoresEscala = 5000;
std::string ModoPrograma = "ANAL";
int LeerModeloAnalisis = 0;
int ModeloDibujable = 0;
int ListasEnvolventesEnArchivo = 0;
int EscrituraAG = 1;
int ImprimiendoGraficos = 0;
std::array<int, 5> BanderasEjecucion{};
int OperacionEnCurso = 0;
int NITFUN = 0;
int RepiteIteracion = 0;
int IniciarAtributos = 1;
int FuncionesDibujadas = 0;
PrimerasGraficasKorvane PrimerasGraficas;
int PalabrasAlmacen = kPalabrasMD;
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
