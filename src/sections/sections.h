// Sections, profiles and materials: the profile (".PER") and material (".BDM") catalogue files,
// the in-memory catalogue that holds the file read last, and the look-up of one property of one
// entry converted to the working unit system.
//
// A catalogue file is text, read record by record (each cut or padded to 100 characters) and
// split into items by the data language. Comment and blank records are skipped anywhere. It
// holds, in this order:
//   a header of identifier records, each followed by its unit record; the first item "PERF" or
//   "CALI" of the header marks the name column; an identifier record ending in "&" is followed
//   by a further pair;
//   optional relations, records "RELA input sep output [input sep output ...]": a look-up of
//   the input identifier takes the output one; an output beginning with "0" is 0 for the range;
//   entries: a name of up to 12 characters (at the name column) and one value per identifier,
//   each entry starting on a new record and possibly continued on the next ones.
//
// The in-memory catalogue lives in the work store under "####"+"####":
//   PRPE D (100, 20)  values in the file's units   IPER A12 (100)    entry names
//   IPRO A4 (20)      identifiers in file order    IDUN A8 (20)      units as written
//   IREL A4 (30, 2)   relations (input, output)    LCON L (100)      entries meeting a condition
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr int kMaxEntradasCatalogo = 100;
inline constexpr int kMaxPropiedadesCatalogo = 20;
inline constexpr int kMaxRelacionesCatalogo = 30;

// A catalogue as read from its file, in the limits given to LEECAT.
struct Catalogo {
  int NEMAX = 0, NPMAX = 0, NRMAX = 0;
  int NE = 0, NP = 0, NREL = 0;
  std::vector<double> PRPE;       // (NEMAX, NPMAX) by columns: value of entry i, identifier k
  std::vector<std::string> IPER;  // entry names, 12 characters
  std::vector<std::string> IPRO;  // identifiers, 4 characters
  std::vector<std::string> IDUN;  // units, 8 characters
  std::vector<std::string> IREL;  // relations (NRMAX, 2) by columns, 4 characters
  double valor(int entrada, int propiedad) const { return PRPE[(entrada - 1) + NEMAX * (propiedad - 1)]; }
};

// Reads a catalogue file into `cat` with the limits NEMAX entries, NPMAX identifiers, NRMAX
// relations. leido 1 when the file was read to its end; falta set to 1 (never cleared) when the
// file cannot be opened, with the notice in a box when modo is "SI". A malformed file is
// reported and sets EstadoProceso to 1. The current line of the data language is replaced.
void LEECAT(std::string_view archivo, Catalogo& cat, int NEMAX, int NPMAX, int NRMAX, int& leido,
            int& falta, std::string_view modo);

// The value of property `prop` of entry `entrada` of catalogue `cat` (its first 8 characters
// name the file in the profiles folder for ".PER", in the materials folder for ".BDM"),
// converted to the units of `sistema`. estado: 0 found, 1 no such file, 2 no such entry
// (reported and EstadoProceso 1 when modo is "SI"), 3 no such property (value 0).
void PROCAT(std::string_view cat, std::string_view entrada, std::string_view prop,
            std::string_view sistema, std::string_view modo, int& estado, double& valor,
            std::string_view tipo);
// The look-up of PROCAT on a catalogue already read; `tipo` ".BDM" names its entries materials.
void CARPRO(std::string_view entrada, std::string_view cat, std::string_view prop,
            std::string_view sistema, std::string_view modo, int& estado, double& valor,
            const Catalogo& catalogo, std::string_view tipo = ".PER");
// The magnitude of a property identifier ("AREA", "MOM_INER", "MOD_RESI", "LONGITUD",
// "PESO_UL", "TENSION", "Adim", "PESO_ESP", blank for "PERF"/"CALI"); an unknown identifier is
// reported, EstadoProceso 1 and the magnitude unchanged.
void BUSMAG(std::string_view prop, std::string& magnitud);

// "ABRE" opens the in-memory catalogue (creating its arrays when the level was 0), "CIER"
// closes one level (deleting them when it reaches 0). Result 0, or 1 after the report.
[[nodiscard]] int PERFIL(std::string_view op);
// Start indices of the catalogue arrays ("ABRE" creates them, "CIER" deletes them, "BUSC" finds
// them again when the store has moved) and the limits 100, 20, 30.
struct IndicesCatalogo {
  int PRPE = 0, IPER = 0, IPRO = 0, IDUN = 0, IREL = 0, LCON = 0;
};
[[nodiscard]] int PERMEM(std::string_view op, IndicesCatalogo& indices, int& NEMAX, int& NPMAX, int& NRMAX);
// The nesting level of PERFIL.
[[nodiscard]] int NivelCatalogo();
// A new model: the level back to 0 (the store has been cleared with it).
void ReiniciaNivelCatalogo();
// Gives the model reader the catalogues: PROCAT for the materials and property sets that name
// a catalogue entry, PERFIL for the in-memory catalogue they open.
void RegistraCatalogos();

// The in-memory catalogue loaded from a file: read with LEECAT (the notice of a missing file
// in a box when modo is "SI") and copied into the store arrays. 0 read, 1 no such file, 4 the
// file is malformed (reported by the reader) or the store arrays are missing.
[[nodiscard]] int CargaCatalogoMD(std::string_view archivo, std::string_view modo, Catalogo& cat);
// The box of a catalogue file that does not exist, naming the range or material.
void AvisoSinCatalogo(std::string_view nombre);

// ---------------------------------------------------------------------------------------------
// Catalogue profiles of a design

// Catalogue range GAMAD (A8), design condition COND (A12) and chosen label IDPERF (A12) of each
// design property, made from the profile types TIPP (A4, NPD) of the design. The arrays are
// created under the current pair; one that exists already is a failure (0 or 1, reported).
[[nodiscard]] int CONDIS();
// Range and condition of each profile type ("LS05" gives "L" and ".5", "IPE" gives "IPE" and
// "IPE"); a type outside the table is reported with its design property and gives 1.
[[nodiscard]] int ECONDIS(int NPD, std::span<const std::string> TIPP, std::span<std::string> GAMAD,
            std::span<std::string> COND);

// The profile search of NPD design properties: for design property j, the catalogue profile
// of range GAMAD[j] whose label meets COND[j] and whose property pin is, by modo, the next one
// above ("PSUP"), below ("PINF") or equal to ("PACT") in[j] (units of the system sysin), within
// a relative 1e-7; its property pout in the units of sysout goes to out[j] and its label to
// IDPERF[j]. The in-memory catalogue must be open. 0, or 1 after the report when any design
// property has no such profile, its catalogue cannot be read or a unit is unknown; the design
// properties after a failing one are not searched.
[[nodiscard]] int BUSPER(std::span<const std::string> GAMAD, std::span<const std::string> COND, int NPD,
           std::string_view modo, std::string_view pin, const double* in,
           std::string_view sysin, std::string_view pout, double* out, std::string_view sysout,
           std::span<std::string> IDPERF);
// The columns (1-based, 0 for the name column) of the identifiers pin and pout in the catalogue,
// each through the last relation that redirects it. 0, or 1 after the report.
[[nodiscard]] int SELPRO(std::string_view archivo, const Catalogo& cat, std::string_view pin,
           std::string_view pout, int& kin, int& kout);
// Marks the entries whose label, the range name followed by the entry name, holds the condition
// within its first 12 characters (every entry when the condition is the range name). 0, or 1
// after the report when none is marked.
[[nodiscard]] int ACCOND(std::string_view archivo, const Catalogo& cat, std::string_view gama,
           std::string_view cond, std::vector<int>& LCON);
// Picks the marked entry by modo (kin 0: the last one labelled idperf); out in the file's units.
// A failure names the value asked for as the caller gave it, in the caller's unit (unidad).
[[nodiscard]] int ELIPER(std::string_view modo, const Catalogo& cat, std::string& idperf,
           const std::vector<int>& LCON, int kin, int kout, double in, double facin,
           double& out, std::string_view archivo, std::string_view pin, std::string_view cond,
           std::string_view unidad = "");

// The fitted law p = a0 + a1 x^n of the section property `nombre` of a profile family `tipo`
// for a design variable x of kind `clase` ("AREA" the area, "INER" a second moment), in the
// length unit of `sistema`; x itself is used only by the tubes of variable wall ("TUBV"). A
// failure is reported and sets EstadoProceso to 1 (a0, a1, n then mean nothing).
void COEFSA(std::string_view tipo, std::string_view clase, std::string_view sistema, double x,
            std::string_view nombre, double& a0, double& a1, double& n);

// Bolt sizing of bar ends: NTOR (NE) bolts of each element, DTOR, EPER, BPER (NPD) bolt diameter,
// thickness and width of the bolted leg of each design property, from the catalogue profile
// below the current area of each design property ("d", "e", "b" of the range) and the axial
// force at end 1 in every load state. The arrays are created on the first call. 0, or 1 after
// the unrecoverable-error report.
[[nodiscard]] int MTORNIL();
[[nodiscard]] int ETORNIL(std::span<int> NTOR, int NE, std::span<const std::string> GAMAD,
            std::span<const std::string> COND, int NPD, std::span<double> DTOR,
            std::span<double> EPER, std::span<double> BPER);

// The bolts of one end: force N, bolt diameter d and leg thickness t, allowable tensile stress
// of the element sigt, shear factor ks, bearing factor kb, bolt stress sigb, shear planes, even
// count asked. Capacity Vc (the smaller of shear and bearing); -1 when Vc is not positive.
[[nodiscard]] int TornillosExtremo(double N, double d, double t, double sigt, double ks, double kb,
                     double sigb, int planos, bool par, double& Vs, double& Vb);

// ---------------------------------------------------------------------------------------------
// Thin-walled profiles: points and plates, section properties

// The points-and-plates model of the profile last built: 6 points (y, z in the reference axes),
// 5 plates (two point numbers and a thickness), the axis data (1 y0, 2 z0, 3 beta of the
// calculation axes; 4 yG, 5 zG, 6 theta of the centroid and principal axes, stored by the
// section properties) and up to 10 stress points with the keyword of their axes.
struct GeoPer {
  static constexpr int NPT = 6, NPL = 5, NPTEN = 10;
  int INCI[NPL][2] = {};
  double COOR[NPT][2] = {};
  double ESPE[NPL] = {};
  double EJES[6] = {};
  double PTEN[NPTEN][2] = {};
  int nPTEN = 0;  // stress points the builder filled
  std::string SEJPTE = "SEJREF  ";
};
// The one shared model, overwritten by every DATPER.
GeoPer& GEOPER();

// Plane change of axes with origin (Y0, Z0) and angle ANG: "D" local (YL, ZL) to global (Y, Z),
// "I" global to local; any other direction writes its records and changes nothing.
void TRACOR(double& Y, double& Z, double ANG, double Y0, double Z0, double& YL, double& ZL,
            std::string_view DIR);

// Builds the profile of design property IPROP from the design variables (TIPP "DTDS", "DTSS",
// "DTAT", "ZETA") into GEOPER. 0, or 1 after the report.
[[nodiscard]] int DATPER(int IPROP);
// The builder of one profile key from its dimensions D (4, 6, 10 of them); 1 after the records
// of an unknown key (not reported).
[[nodiscard]] int ConstruyePerfil(std::string_view tipo, const double* D, GeoPer& g);
// The section parameters FACP(k,j) VDIS(INVP(k,j))^EXVP(k,j), j = 1..m, of design property k.
// 0; 1 a design array or the row k is missing, 2 the arrays have fewer than m columns, 3 a
// parameter names no design variable (its records written). Nothing is reported.
[[nodiscard]] int ParametrosSeccion(int k, int m, double* p);

// Section properties of a thin-walled profile, each in its axis system: 17 values in principal
// (P), centroidal (G), reference (R) and calculation (C) axes, and the 10 auxiliary values.
//   1 A  2 Ay  3 Az  4 It  5 Iy  6 Iz  7 Iyz  8 -  9 WYPOS  10 WYNEG  11 WZPOS  12 WZNEG  13 -
//   14 iy  15 iz  16, 17 shear centre;   AUX: 1 yG 2 zG 3 yGc 4 zGc 5 Sy 6 Sz 7 theta
//   8 Iwu 9 Iwv 10 Iw.
struct PropiedadesPerfil {
  double P[17] = {}, G[17] = {}, R[17] = {}, C[17] = {}, AUX[10] = {};
};
// The orders of a computation ("****", "PROF", "PROC", "PROT", "TODO", "IMPR", "BORR") into
// its flags. 0, or 1 after the records and the report.
[[nodiscard]] int OPPROP(std::span<std::string> ORDPRO, int& PROF, int& PROC, int& PROT, int& IMPR);
// The properties of the profile g by the orders; the centroid and principal angle go to the
// axis data of g. 0, or 1 after the records and the report.
[[nodiscard]] int EPPROP(GeoPer& g, std::span<std::string> ORDPRO, PropiedadesPerfil& r);
// Design property IPROP: its profile built and its row of PROPEP, PROPEG (NPD, 17) and PROAUX
// (NPD, 10), created when missing. 0, or 1 after the report.
[[nodiscard]] int MPPROP(int IPROP);
// The rows of design property IPROP in PROPEP, PROPEG and PROAUX (R and C left 0). 0, or 1
// when an array or the row is missing (nothing reported).
[[nodiscard]] int FilaPerfil(int IPROP, PropiedadesPerfil& r);
// Every "VL_M" design property recomputed and its A, Ay, Az, Iy, Iz and the moduli Wy, Wz (the
// smaller of each axis in magnitude) copied into the row INPD of its property set.
[[nodiscard]] int MPROEV();
[[nodiscard]] int EPROEV();

// ---------------------------------------------------------------------------------------------
// Concrete sections given by their dimensions

// For every design property whose TIPV is "VARS": its dimensions from the design variables and
// A, Ay, Az, It, Iy, Iz of its section in the row INPD(k) of PROE. 0, or 1 after the report.
[[nodiscard]] int MPROE_H();
[[nodiscard]] int MPPROP_H(int k);
// The dimensions D(1..m) of design property k: "VHSR" H B AS AI AT, "VHST" H HF B BW AS AI AT,
// "PHSR" H B AL AT, "PHSC" D AL AT; D(j) = FACP(k,j) VDIS(INVP(k,j))^EXVP(k,j).
[[nodiscard]] int EDATSEC_H(int k, double* D, int n);
[[nodiscard]] int DATSEC_H(int k, double* D, std::string_view familia, const double* VDIS, const int* INVP,
             const float* FACP, const float* EXVP, int LD);
// The section values A, Ay, Az, It, Iy, Iz of the family `familia` with the dimensions D.
[[nodiscard]] int EPPROP_H(std::string_view familia, const double* D, double* valores);
// Effective wall thickness for torsion: rectangle, circle, T (flange and web).
void ESPTOR_R(double& he, double s1, double s2);
void ESPTOR_C(double& he, double d);
void ESPTOR_T(double& hfe, double& hwe, double h, double hf, double b, double bw);

// The installation's catalogue folder, which holds "Perfiles" and "Materiales". By default the
// environment variable KORVANE_CATALOGOS, else the installation root.
void PonCarpetaCatalogos(std::string_view carpeta);
std::string CarpetaCatalogos();
// The file of a catalogue name: only the characters A-Z, a-z, 0-9, "_" and "-" make a name (the
// first 8, up to the first blank); anything else gives an empty name and no file.
std::string ArchivoCatalogo(std::string_view cat, std::string_view tipo);

}  // namespace korvane
