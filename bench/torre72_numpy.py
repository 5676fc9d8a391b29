"""Yardstick of the design cycle: a truss of a data file as a NumPy model on one thread.

One cycle is what a design cycle of forward differences asks: an analysis (stiffness
assembly, solve, bar stresses, displacements), the evaluation of the weight and of the stress
and displacement constraints, and one analysis more for every area group. The model is read
from the data file itself (its nodes, restraints, bars, groups, material and nodal loads), so
that both sides solve the same truss. Prints the milliseconds of one cycle and of one analysis.

Exit status 77 when NumPy is missing (the benchmark then skips).
"""
import os
import sys
import time

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
os.environ.setdefault("OMP_NUM_THREADS", "1")
try:
    import numpy as np
except ImportError:
    sys.exit(77)


def secciones(texto):
    """The lines of each '>' section of the data file, comments and blank lines left out."""
    s, actual = {}, None
    for linea in texto.splitlines():
        linea = linea.split("!")[0].strip()
        if not linea:
            continue
        if linea.startswith(">"):
            actual = linea[1:].strip().upper()
            s[actual] = []
        elif actual is not None:
            s[actual].append(linea.split())
    return s


def modelo(archivo):
    s = secciones(open(archivo, encoding="utf-8").read())
    nudos = {int(l[0]): [float(x) for x in l[1:4]] for l in s["COORDENADAS"]}
    ids = sorted(nudos)
    X = np.array([nudos[i] for i in ids])
    indice = {n: k for k, n in enumerate(ids)}
    fijos = set()
    for l in s["RESTRICCIONES"]:
        if l[0].upper() == "TODO":
            continue
        for g in l[1:]:
            if g.upper() in ("DX", "DY", "DZ"):
                fijos.add(3 * indice[int(l[0])] + "XYZ".index(g.upper()[1]))
    barras = [l for l in s["ELEMENTOS"] if l[0].isdigit()]
    n1 = np.array([indice[int(l[1])] for l in barras])
    n2 = np.array([indice[int(l[2])] for l in barras])
    grupo = np.array([int(l[4]) - 1 for l in barras])
    mat = s["MATERIALES"][0]
    E, rho, sadm = float(mat[1]), float(mat[4]), float(mat[6])
    cargas, estado = [], -1
    for l in s["CARGAS"]:
        if l[0].upper() == "ESTADO":
            estado += 1
            cargas.append({})
        elif l[0].isdigit() and estado >= 0:
            cargas[estado][indice[int(l[1 - 1])]] = [float(x) for x in l[1:4]]
    return X, fijos, n1, n2, grupo, E, rho, sadm, cargas


def main():
    archivo = sys.argv[1]
    dadm = float(sys.argv[2]) if len(sys.argv) > 2 else 0.25
    nudosDesp = [int(x) for x in sys.argv[3].split(",")] if len(sys.argv) > 3 else [1, 2, 3, 4]
    X, fijos, n1, n2, grupo, E, rho, sadm, cargas = modelo(archivo)
    nn, ne, ngr = len(X), len(n1), grupo.max() + 1
    libres = np.array([g for g in range(3 * nn) if g not in fijos])
    d = X[n2] - X[n1]
    L = np.linalg.norm(d, axis=1)
    c = d / L[:, None]
    gdl = np.hstack([3 * n1[:, None] + np.arange(3), 3 * n2[:, None] + np.arange(3)])
    B = np.hstack([-c, c])
    BB = np.einsum("ei,ej->eij", B, B)
    F = np.zeros((3 * nn, len(cargas)))
    for h, cs in enumerate(cargas):
        for n, v in cs.items():
            F[3 * n:3 * n + 3, h] = v
    Fl = F[libres]
    desp = np.array([3 * (n - 1) + k for n in nudosDesp for k in (0, 1)])
    fila, col = gdl[:, :, None], gdl[:, None, :]

    def analiza(a):
        A = a[grupo]
        K = np.zeros((3 * nn, 3 * nn))
        np.add.at(K, (fila, col), (E * A / L)[:, None, None] * BB)
        U = np.zeros((3 * nn, F.shape[1]))
        U[libres] = np.linalg.solve(K[np.ix_(libres, libres)], Fl)
        s = E / L[:, None] * np.einsum("ei,eis->es", B, U[gdl])
        g = np.concatenate([(np.abs(s) / sadm - 1).ravel(), (np.abs(U[desp]) / dadm - 1).ravel()])
        return rho * np.sum(L * A), g

    def ciclo(a, h=1e-6):
        f0, g0 = analiza(a)
        for i in range(ngr):
            b = a.copy()
            b[i] += h
            f, g = analiza(b)
            (f - f0) / h, (g - g0) / h
        return f0

    a = np.ones(ngr)
    ciclo(a)
    veces = 200
    t0 = time.perf_counter()
    for _ in range(veces):
        ciclo(a)
    t = (time.perf_counter() - t0) / veces
    print("ciclo_ms %.4f analisis_ms %.4f analisis_por_ciclo %d" % (1e3 * t, 1e3 * t / (ngr + 1), ngr + 1))


if __name__ == "__main__":
    main()
