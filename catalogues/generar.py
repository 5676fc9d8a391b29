#!/usr/bin/env python3
"""Writes the profile catalogues of Perfiles/ from the dimensions of the European section tables.

The dimensions (depth, width, web and flange thickness, root and toe radii, wall thickness) are
the tables' own; every other column is computed here from them: the area and the second moments
by integrating the section's outline (straight edges, the sloped flange faces of IPN and UPN, and
the fillets and toe roundings as fine arcs), the moduli and radii of gyration from those, the
torsion constant by the formulas below and the weight per metre for a steel of 7850 kg/m3.

    python3 catalogues/generar.py            # writes catalogues/Perfiles/*.PER

Run it again after changing a table: the shipped files are its output.
"""
import math
import os

DENSIDAD = 7850e-6  # kg per cm3 per 100: weight in kp/m is 0.785 times the area in cm2
ARCO = 200  # chords of a quarter-circle arc of the outline


# ---- Outline integration --------------------------------------------------------------------

def propiedades(puntos):
    """Area, centroid, second moments about the centroid (Ixx about the horizontal axis, Iyy
    about the vertical one) and the product of a closed outline (any orientation)."""
    a = sx = sy = ixx = iyy = ixy = 0.0
    n = len(puntos)
    for i in range(n):
        x0, y0 = puntos[i]
        x1, y1 = puntos[(i + 1) % n]
        c = x0 * y1 - x1 * y0
        a += c
        sx += (x0 + x1) * c
        sy += (y0 + y1) * c
        iyy += (x0 * x0 + x0 * x1 + x1 * x1) * c
        ixx += (y0 * y0 + y0 * y1 + y1 * y1) * c
        ixy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c
    a /= 2
    xc, yc = sx / (6 * a), sy / (6 * a)
    ixx = ixx / 12 - a * yc * yc
    iyy = iyy / 12 - a * xc * xc
    ixy = ixy / 24 - a * xc * yc
    s = 1 if a > 0 else -1
    return abs(a), xc, yc, s * ixx, s * iyy, s * ixy


def unitario(v):
    l = math.hypot(*v)
    return (v[0] / l, v[1] / l)


def redondeo(p, d1, d2, r):
    """Arc of radius r tangent to the two edges that leave corner p along d1 and d2 (unit
    vectors), from the tangent point on d1 to that on d2."""
    if r <= 0:
        return [p]
    ang = math.acos(max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1])))
    dist = r / math.tan(ang / 2)
    t1 = (p[0] + d1[0] * dist, p[1] + d1[1] * dist)
    t2 = (p[0] + d2[0] * dist, p[1] + d2[1] * dist)
    bis = unitario((d1[0] + d2[0], d1[1] + d2[1]))
    cd = r / math.sin(ang / 2)
    c = (p[0] + bis[0] * cd, p[1] + bis[1] * cd)
    a0 = math.atan2(t1[1] - c[1], t1[0] - c[0])
    a1 = math.atan2(t2[1] - c[1], t2[0] - c[0])
    da = a1 - a0
    while da > math.pi:
        da -= 2 * math.pi
    while da < -math.pi:
        da += 2 * math.pi
    n = max(8, int(ARCO * abs(da) / (math.pi / 2)))
    return [(c[0] + r * math.cos(a0 + da * k / n), c[1] + r * math.sin(a0 + da * k / n)) for k in range(n + 1)]


def poligono_redondeado(vertices, radios):
    """A closed polygon whose corner i is rounded with radius radios[i]."""
    n = len(vertices)
    pts = []
    for i in range(n):
        p = vertices[i]
        a = vertices[i - 1]
        b = vertices[(i + 1) % n]
        pts += redondeo(p, unitario((a[0] - p[0], a[1] - p[1])), unitario((b[0] - p[0], b[1] - p[1])), radios[i])
    return pts


def simetrico(cuarto):
    """The whole outline of a section symmetric about both axes from its quarter in x >= 0,
    y >= 0, given from (0, top) round to (right, 0)."""
    q1 = cuarto
    q4 = [(x, -y) for (x, y) in reversed(cuarto)]
    q3 = [(-x, -y) for (x, y) in cuarto]
    q2 = [(-x, y) for (x, y) in reversed(cuarto)]
    return q1 + q4 + q3 + q2


def mitad_arriba(mitad):
    """The whole outline of a section symmetric about the horizontal axis from its upper half,
    given from (left, 0) round to (right, 0) over the top."""
    return mitad + [(x, -y) for (x, y) in reversed(mitad)]


# ---- Outlines ------------------------------------------------------------------------------

def contorno_i(h, b, tw, tf, r, pendiente=0.0, r2=0.0):
    """I section, top right quarter. With a slope the flange's inner face is sloped and tf is its
    thickness at b/4 from the flange's edge (the IPN tables' rule)."""
    def t(x):
        return tf + pendiente * (b / 4 - x)
    punta = (b / 2, h / 2 - t(b / 2))
    raiz = (tw / 2, h / 2 - t(tw / 2))
    cara = unitario((raiz[0] - punta[0], raiz[1] - punta[1]))
    cuarto = [(0.0, h / 2), (b / 2, h / 2)]
    cuarto += redondeo(punta, (0.0, 1.0), cara, r2)
    cuarto += redondeo(raiz, (-cara[0], -cara[1]), (0.0, -1.0), r)
    cuarto += [(tw / 2, 0.0)]
    # the web's straight length between the root fillets
    ang = math.acos(-cara[1])
    tangente = raiz[1] - r / math.tan(ang / 2) if r > 0 else raiz[1]
    return simetrico(cuarto), t(b / 2), 2 * tangente


def contorno_u(h, b, tw, tf, r, pendiente, r2):
    """Channel, web on the left: tf is the flange thickness at b/2 from the back of the web
    where the flange slopes 8 %, at the middle of the flange's outstand where it slopes 5 %."""
    medida = b / 2 if pendiente > 0.06 else (tw + b) / 2

    def t(x):
        return tf + pendiente * (medida - x)
    punta = (b, h / 2 - t(b))
    raiz = (tw, h / 2 - t(tw))
    cara = unitario((raiz[0] - punta[0], raiz[1] - punta[1]))
    mitad = [(0.0, 0.0), (0.0, h / 2), (b, h / 2)]
    mitad += redondeo(punta, (0.0, 1.0), cara, r2)
    mitad += redondeo(raiz, (-cara[0], -cara[1]), (0.0, -1.0), r)
    mitad += [(tw, 0.0)]
    ang = math.acos(-cara[1])
    tangente = raiz[1] - r / math.tan(ang / 2)
    cuerpo = mitad[1:-1]
    return cuerpo + [(x, -y) for (x, y) in reversed(cuerpo)], t(b), 2 * tangente


def contorno_l(h, b, t, r1, r2):
    """Angle with its corner at the origin: the leg h along y, the leg b along x."""
    v = [(0.0, 0.0), (b, 0.0), (b, t), (t, t), (t, h), (0.0, h)]
    return poligono_redondeado(v, [0.0, 0.0, r2, r1, r2, 0.0])


def contorno_caja(h, b, ro):
    v = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (-b / 2, h / 2)]
    return poligono_redondeado(v, [ro] * 4)


def seccion(exterior, interior=None):
    a, xc, yc, ixx, iyy, ixy = propiedades(exterior)
    if interior:
        a2, xc2, yc2, ixx2, iyy2, ixy2 = propiedades(interior)
        # both centred on the origin
        return a - a2, ixx - ixx2, iyy - iyy2, 0.0
    return a, ixx, iyy, ixy


# ---- Torsion constants ----------------------------------------------------------------------

def torsion_i(h, b, tw, tf, r):
    """Rolled I sections: the two flanges and the web as thin rectangles, with the junction of
    web and flange and its fillets (alpha D^4 for each of the two junctions)."""
    alfa = (tw / tf) * (0.145 + 0.1 * r / tf)
    d = ((tf + r) ** 2 + tw * (r + tw / 4)) / (2 * r + tf)
    return 2 / 3 * (b - 0.63 * tf) * tf ** 3 + (h - 2 * tf) * tw ** 3 / 3 + 2 * alfa * d ** 4


def torsion_u(h, b, tw, tf, r):
    """Channels: flanges and web as thin rectangles and one fillet junction at each flange."""
    alfa = (tw / tf) * (0.145 + 0.1 * r / tf)
    d = ((tf + r) ** 2 + tw * (r + tw / 4)) / (2 * r + tf)
    return 2 / 3 * (b - 0.63 * tf) * tf ** 3 + (h - 2 * tf) * tw ** 3 / 3 + alfa * d ** 4


def torsion_caja(h, b, t, ro, ri):
    """Hollow rectangles: Bredt's closed cell on the mid-line of the wall, plus the open walls."""
    rc = (ro + ri) / 2
    p = 2 * ((b - t) + (h - t)) - 2 * rc * (4 - math.pi)
    ap = (b - t) * (h - t) - rc * rc * (4 - math.pi)
    k = 2 * ap * t / p
    return t ** 3 * p / 3 + 2 * k * ap


# ---- Number writing -------------------------------------------------------------------------

def cifra(v, significativas=4):
    """v with the given significant figures, without an exponent."""
    if v == 0:
        return "0"
    dec = significativas - 1 - math.floor(math.log10(abs(v)))
    if dec > 0:
        return f"{v:.{dec}f}"
    return str(int(round(v, dec)))


def fija(v, dec):
    return f"{v:.{dec}f}"


def escribe(nombre, cabecera, ids, unidades, relaciones, filas):
    """A catalogue file. Its records are read up to 100 characters: a wider table is written
    as two records an entry (the identifier record continued with "&")."""
    texto = "".join("! " + c + "\n" if c else "!\n" for c in cabecera)
    texto += "! Written by catalogues/generar.py from the tables' dimensions.\n"

    def tabla(cols):
        n = max(len(c) for c in cols)
        cols = [list(c) + [""] * (n - len(c)) for c in cols]
        anchos = [max(len(x) for x in col) for col in zip(*cols)]
        return ["  ".join(it.ljust(w) for it, w in zip(items, anchos)).rstrip() for items in cols]

    todas = tabla([ids, [""] + unidades] + filas)
    if max(len(l) for l in todas) < 100:
        partes = [(todas[0], todas[1], todas[2:])]
    else:
        corte = (len(ids) + 1) // 2
        a = tabla([ids[:corte] + ["&"], [""] + unidades[:corte - 1]] + [f[:corte] for f in filas])
        b = tabla([[" " * len(ids[0])] + ids[corte:], [""] + unidades[corte - 1:]] + [[""] + f[corte:] for f in filas])
        partes = [(a[0], a[1], None), (b[0], b[1], None)]
        cuerpo = [x for par in zip(a[2:], b[2:]) for x in par]
        partes.append((None, None, cuerpo))
    for idl, unl, cuerpo in partes:
        if idl is not None:
            texto += idl + "\n" + unl + "\n"
    for r in relaciones:
        texto += "RELA  " + "   ".join(r) + "\n"
    texto += "".join(l + "\n" for l in partes[-1][2])
    assert max(len(l) for l in texto.splitlines()) < 100, nombre
    carpeta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Perfiles")
    with open(os.path.join(carpeta, nombre + ".PER"), "w", encoding="utf-8") as f:
        f.write(texto)


def mm(v, q):
    """A value in mm^q as cm^q."""
    return v / 10 ** q


# ---- Families -------------------------------------------------------------------------------

# IPE: h b tw tf r (mm)
IPE = [(80, 46, 3.8, 5.2, 5), (100, 55, 4.1, 5.7, 7), (120, 64, 4.4, 6.3, 7), (140, 73, 4.7, 6.9, 7),
       (160, 82, 5.0, 7.4, 9), (180, 91, 5.3, 8.0, 9), (200, 100, 5.6, 8.5, 12), (220, 110, 5.9, 9.2, 12),
       (240, 120, 6.2, 9.8, 15), (270, 135, 6.6, 10.2, 15), (300, 150, 7.1, 10.7, 15),
       (330, 160, 7.5, 11.5, 18), (360, 170, 8.0, 12.7, 18), (400, 180, 8.6, 13.5, 21),
       (450, 190, 9.4, 14.6, 21), (500, 200, 10.2, 16.0, 21), (550, 210, 11.1, 17.2, 24),
       (600, 220, 12.0, 19.0, 24)]
IPE_NOMBRES = [str(x[0]) for x in IPE]

# HEA, HEB, HEM: name, h b tw tf r (mm)
HEA = [(100, 96, 100, 5, 8, 12), (120, 114, 120, 5, 8, 12), (140, 133, 140, 5.5, 8.5, 12),
       (160, 152, 160, 6, 9, 15), (180, 171, 180, 6, 9.5, 15), (200, 190, 200, 6.5, 10, 18),
       (220, 210, 220, 7, 11, 18), (240, 230, 240, 7.5, 12, 21), (260, 250, 260, 7.5, 12.5, 24),
       (280, 270, 280, 8, 13, 24), (300, 290, 300, 8.5, 14, 27), (320, 310, 300, 9, 15.5, 27),
       (340, 330, 300, 9.5, 16.5, 27), (360, 350, 300, 10, 17.5, 27), (400, 390, 300, 11, 19, 27),
       (450, 440, 300, 11.5, 21, 27), (500, 490, 300, 12, 23, 27), (550, 540, 300, 12.5, 24, 27),
       (600, 590, 300, 13, 25, 27), (650, 640, 300, 13.5, 26, 27), (700, 690, 300, 14.5, 27, 27),
       (800, 790, 300, 15, 28, 30), (900, 890, 300, 16, 30, 30), (1000, 990, 300, 16.5, 31, 30)]
HEB = [(100, 100, 100, 6, 10, 12), (120, 120, 120, 6.5, 11, 12), (140, 140, 140, 7, 12, 12),
       (160, 160, 160, 8, 13, 15), (180, 180, 180, 8.5, 14, 15), (200, 200, 200, 9, 15, 18),
       (220, 220, 220, 9.5, 16, 18), (240, 240, 240, 10, 17, 21), (260, 260, 260, 10, 17.5, 24),
       (280, 280, 280, 10.5, 18, 24), (300, 300, 300, 11, 19, 27), (320, 320, 300, 11.5, 20.5, 27),
       (340, 340, 300, 12, 21.5, 27), (360, 360, 300, 12.5, 22.5, 27), (400, 400, 300, 13.5, 24, 27),
       (450, 450, 300, 14, 26, 27), (500, 500, 300, 14.5, 28, 27), (550, 550, 300, 15, 29, 27),
       (600, 600, 300, 15.5, 30, 27), (650, 650, 300, 16, 31, 27), (700, 700, 300, 17, 32, 27),
       (800, 800, 300, 17.5, 33, 30), (900, 900, 300, 18.5, 35, 30), (1000, 1000, 300, 19, 36, 30)]
HEM = [(100, 120, 106, 12, 20, 12), (120, 140, 126, 12.5, 21, 12), (140, 160, 146, 13, 22, 12),
       (160, 180, 166, 14, 23, 15), (180, 200, 186, 14.5, 24, 15), (200, 220, 206, 15, 25, 18),
       (220, 240, 226, 15.5, 26, 18), (240, 270, 248, 18, 32, 21), (260, 290, 268, 18, 32.5, 24),
       (280, 310, 288, 18.5, 33, 24), (300, 340, 310, 21, 39, 27), (320, 359, 309, 21, 40, 27),
       (340, 377, 309, 21, 40, 27), (360, 395, 308, 21, 40, 27), (400, 432, 307, 21, 40, 27),
       (450, 478, 307, 21, 40, 27), (500, 524, 306, 21, 40, 27), (550, 572, 306, 21, 40, 27),
       (600, 620, 305, 21, 40, 27), (650, 668, 305, 21, 40, 27), (700, 716, 304, 21, 40, 27),
       (800, 814, 303, 21, 40, 30), (900, 910, 302, 21, 40, 30), (1000, 1008, 302, 21, 40, 30)]

# IPN: h b tw tf (mm); root radius r1 = tw, toe radius r2 = 0.6 tw, inner flange slope 14 %
IPN = [(80, 42, 3.9, 5.9), (100, 50, 4.5, 6.8), (120, 58, 5.1, 7.7), (140, 66, 5.7, 8.6),
       (160, 74, 6.3, 9.5), (180, 82, 6.9, 10.4), (200, 90, 7.5, 11.3), (220, 98, 8.1, 12.2),
       (240, 106, 8.7, 13.1), (260, 113, 9.4, 14.1), (280, 119, 10.1, 15.2), (300, 125, 10.8, 16.2),
       (320, 131, 11.5, 17.3), (340, 137, 12.2, 18.3), (360, 143, 13.0, 19.5), (380, 149, 13.7, 20.5),
       (400, 155, 14.4, 21.6), (450, 170, 16.2, 24.3), (500, 185, 18.0, 27.0), (550, 200, 19.0, 30.0),
       (600, 215, 21.6, 32.4)]

# UPN: h b tw tf r1 r2 (mm); inner flange slope 8 % up to 300, 5 % above
UPN = [(80, 45, 6, 8, 8, 4), (100, 50, 6, 8.5, 8.5, 4.5), (120, 55, 7, 9, 9, 4.5), (140, 60, 7, 10, 10, 5),
       (160, 65, 7.5, 10.5, 10.5, 5.5), (180, 70, 8, 11, 11, 5.5), (200, 75, 8.5, 11.5, 11.5, 6),
       (220, 80, 9, 12.5, 12.5, 6.5), (240, 85, 9.5, 13, 13, 6.5), (260, 90, 10, 14, 14, 7),
       (280, 95, 10, 15, 15, 7.5), (300, 100, 10, 16, 16, 8), (320, 100, 14, 17.5, 17.5, 8.75),
       (350, 100, 14, 16, 16, 8), (380, 102, 13.5, 16, 16, 8), (400, 110, 14, 18, 18, 9)]

# Equal angles: leg, thicknesses, root radius r1 (toe radius r1/2), mm
L_IGUALES = [(20, (3,), 3.5), (25, (3, 4), 3.5), (30, (3, 4), 5), (35, (4,), 5), (40, (4, 5), 6),
             (45, (5,), 7), (50, (4, 5, 6), 7), (60, (5, 6, 8), 8), (65, (7,), 9), (70, (6, 7), 9),
             (75, (6, 8), 9), (80, (8, 10), 10), (90, (7, 8, 9, 10), 11), (100, (8, 10, 12), 12),
             (120, (10, 12), 13), (130, (12,), 14), (150, (10, 12, 15), 16), (160, (15,), 17),
             (180, (16, 18), 18), (200, (16, 18, 20, 24), 18), (250, (28, 35), 18)]

# Unequal angles: long leg, short leg, thicknesses, root radius r1 (toe radius r1/2), mm
L_DESIGUALES = [(30, 20, (3,), 4), (40, 20, (4,), 4), (40, 25, (4,), 4), (45, 30, (4,), 4.5),
                (50, 30, (5,), 5), (60, 30, (5,), 5), (60, 40, (5, 6), 6), (65, 50, (5,), 6),
                (70, 50, (6,), 7), (75, 50, (6, 8), 7), (80, 40, (6, 8), 7), (80, 60, (7,), 8),
                (100, 50, (6, 8, 10), 9), (100, 65, (7, 8, 10), 10), (100, 75, (8, 10, 12), 10),
                (120, 80, (8, 10, 12), 11), (125, 75, (8, 10, 12), 11), (135, 65, (8, 10), 11),
                (150, 75, (9, 10, 12, 15), 12), (150, 90, (10, 12, 15), 12), (150, 100, (10, 12), 12),
                (200, 100, (10, 12, 15), 15), (200, 150, (12, 15), 15)]

# Circular hollow sections: outside diameter, wall thicknesses (mm)
CHS = [(21.3, (2.0, 2.6)), (26.9, (2.6, 3.2)), (33.7, (2.6, 3.2, 4.0)), (42.4, (2.6, 3.2, 4.0)),
       (48.3, (2.6, 3.2, 4.0, 5.0)), (60.3, (3.2, 4.0, 5.0)), (76.1, (3.2, 4.0, 5.0)),
       (88.9, (3.2, 4.0, 5.0, 6.3)), (101.6, (4.0, 5.0, 6.3)), (114.3, (4.0, 5.0, 6.3)),
       (139.7, (5.0, 6.3, 8.0)), (168.3, (5.0, 6.3, 8.0, 10.0)), (193.7, (6.3, 8.0, 10.0)),
       (219.1, (6.3, 8.0, 10.0)), (244.5, (8.0, 10.0)), (273.0, (8.0, 10.0, 12.5)),
       (323.9, (8.0, 10.0)), (355.6, (10.0,)), (406.4, (10.0,)), (457.0, (10.0, 12.5)), (508.0, (12.5,))]

# Square and rectangular hollow sections (hot finished: outer corner radius 1.5 t, inner t):
# depth, width, wall thicknesses (mm). A profile's name is kept in 8 characters in the model's
# tables: the circular and square ones are named within them.
SHR = [(40, 40, (3.0, 4.0)), (50, 50, (3.0, 4.0, 5.0)), (60, 60, (3.0, 4.0, 5.0)), (70, 70, (4.0, 5.0)),
       (80, 80, (4.0, 5.0, 6.3)), (90, 90, (5.0, 6.3)), (100, 100, (4.0, 5.0, 6.3, 8.0, 10.0)),
       (120, 120, (5.0, 6.3, 8.0, 10.0)), (140, 140, (5.0, 6.3, 8.0, 10.0)), (150, 150, (6.3, 8.0, 10.0)),
       (160, 160, (6.3, 8.0, 10.0)), (180, 180, (8.0, 10.0, 12.5)), (200, 200, (8.0, 10.0, 12.5)),
       (250, 250, (10.0, 12.5)), (300, 300, (10.0, 12.5)),
       (50, 30, (3.0, 4.0)), (60, 40, (3.0, 4.0, 5.0)), (80, 40, (4.0, 5.0)), (100, 50, (4.0, 5.0, 6.3)),
       (100, 60, (5.0, 6.3)), (120, 60, (5.0, 6.3)), (120, 80, (5.0, 6.3, 8.0)), (140, 80, (5.0, 6.3, 8.0)),
       (150, 100, (6.3, 8.0, 10.0)), (160, 80, (6.3, 8.0)), (200, 100, (6.3, 8.0, 10.0)),
       (200, 120, (8.0, 10.0)), (250, 150, (8.0, 10.0, 12.5)), (300, 200, (10.0, 12.5)),
       (400, 200, (10.0, 12.5))]


def num(v):
    """A dimension as written in a name: 48.3, 4, 12.5."""
    return f"{v:g}"


def tornillo(b):
    """Largest bolt (cm) one gauge line of a leg of width b (mm) takes."""
    for ancho, d in ((35, 0.8), (45, 1.0), (55, 1.2), (75, 1.6), (90, 2.0), (150, 2.4)):
        if b < ancho:
            return d
    return 2.7


I_IDS = ["PERF", "A", "Iy", "Iz", "It", "Wy", "Wz", "ry", "rz", "b", "h", "e", "e1", "r", "h1", "p"]
I_UNI = ["cm2", "cm4", "cm4", "cm4", "cm3", "cm3", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "kp/m"]
I_REL = [["Im = Iy", "In = Iz", "Wm = Wy", "Wn = Wz", "Ay = 0", "Az = 0"],
         ["Iyz = 0", "Wx = 0", "De = 0", "et = 0", "e2 = 0", "ez = 0"]]
I_CAB = ["A area, Iy Iz second moments about the strong and weak axes, It torsion constant,",
         "Wy Wz elastic section moduli, ry rz radii of gyration, b flange width, h depth,",
         "e web thickness, e1 flange thickness, r root radius, h1 = h - 2 e1 - 2 r the depth",
         "between the fillets, p weight per metre. Lengths in cm.",
         "Principal axes are the section axes; no shear areas are given."]


def fila_i(nombre, h, b, tw, tf, r, contorno, it, e2=None, h1=None):
    a, ixx, iyy, _ = seccion(contorno)
    a, iy, iz = mm(a, 2), mm(ixx, 4), mm(iyy, 4)
    f = [nombre, cifra(a), cifra(iy), cifra(iz), cifra(mm(it, 4)), cifra(iy / (h / 20)), cifra(iz / (b / 20)),
         cifra(math.sqrt(iy / a)), cifra(math.sqrt(iz / a)), num(b / 10), num(h / 10), num(tw / 10), num(tf / 10)]
    if e2 is not None:
        f.append(fija(e2 / 10, 3))
    f += [num(r / 10), fija((h - 2 * tf - 2 * r) / 10 if h1 is None else h1 / 10, 2), cifra(a * 100 * DENSIDAD, 3)]
    return f


def perfiles_i():
    filas = []
    for h, b, tw, tf, r in IPE:
        filas.append(fila_i(str(h), h, b, tw, tf, r, contorno_i(h, b, tw, tf, r)[0], torsion_i(h, b, tw, tf, r)))
    escribe("IPE", ["IPE rolled I sections (European IPE tables)."] + I_CAB, I_IDS, I_UNI, I_REL, filas)
    for familia, tabla, titulo in (("HEA", HEA, "HEA wide-flange I sections (European HE-A tables)."),
                                   ("HEB", HEB, "HEB wide-flange I sections (European HE-B tables)."),
                                   ("HEM", HEM, "HEM wide-flange I sections (European HE-M tables).")):
        filas = []
        for nombre, h, b, tw, tf, r in tabla:
            filas.append(fila_i(str(nombre), h, b, tw, tf, r, contorno_i(h, b, tw, tf, r)[0],
                                torsion_i(h, b, tw, tf, r)))
        escribe(familia, [titulo] + I_CAB, I_IDS, I_UNI, I_REL, filas)
    filas = []
    for h, b, tw, tf in IPN:
        contorno, punta, _ = contorno_i(h, b, tw, tf, tw, 0.14, 0.6 * tw)
        filas.append(fila_i(str(h), h, b, tw, tf, tw, contorno, torsion_i(h, b, tw, tf, tw), e2=punta))
    ids = I_IDS[:13] + ["e2"] + I_IDS[13:]
    uni = I_UNI[:12] + ["cm"] + I_UNI[12:]
    rel = [I_REL[0], ["Iyz = 0", "Wx = 0", "De = 0", "et = 0", "ez = 0"]]
    cab = ["IPN I sections with sloped flanges (European IPN tables: inner flange faces",
           "sloped 14 %, e1 the flange thickness at b/4 from its edge, e2 at its edge, root",
           "radius r = e, toe radius 0.6 e)."] + I_CAB[:-1] + [I_CAB[-1]]
    escribe("IPN", cab, ids, uni, rel, filas)


def perfiles_u():
    filas = []
    for h, b, tw, tf, r1, r2 in UPN:
        pendiente = 0.08 if h <= 300 else 0.05
        contorno, punta, _ = contorno_u(h, b, tw, tf, r1, pendiente, r2)
        a, xc, yc, ixx, iyy, _ = propiedades(contorno)
        a, iy, iz = mm(a, 2), mm(ixx, 4), mm(iyy, 4)
        c = xc / 10  # centroid from the back of the web
        filas.append([str(h), cifra(a), cifra(iy), cifra(iz), cifra(mm(torsion_u(h, b, tw, tf, r1), 4)),
                      cifra(iy / (h / 20)), cifra(iz / (b / 10 - c)), cifra(math.sqrt(iy / a)),
                      cifra(math.sqrt(iz / a)), num(b / 10), num(h / 10), num(tw / 10), num(tf / 10),
                      fija(punta / 10, 3), num(r1 / 10), fija((h - 2 * tf - 2 * r1) / 10, 2), fija(c, 3),
                      cifra(a * 100 * DENSIDAD, 3)])
    ids = ["PERF", "A", "Iy", "Iz", "It", "Wy", "Wz", "ry", "rz", "b", "h", "e", "e1", "e2", "r", "h1", "ez", "p"]
    uni = ["cm2", "cm4", "cm4", "cm4", "cm3", "cm3", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "kp/m"]
    rel = [["Im = Iy", "In = Iz", "Wm = Wy", "Wn = Wz", "Ay = 0", "Az = 0"], ["Iyz = 0", "Wx = 0", "De = 0", "et = 0"]]
    cab = ["UPN channels (European UPN tables: inner flange faces sloped 8 % up to UPN 300,",
           "e1 the flange thickness at b/2 from the back of the web; above, sloped 5 % and e1 at",
           "the middle of the flange's outstand; e2 the thickness at the flange's edge).",
           "Iy about the axis of symmetry, Iz about the weak axis through the centroid, ez the",
           "centroid's distance from the back of the web, Wz to the flange edges, r root radius,",
           "h1 = h - 2 e1 - 2 r. Lengths in cm."]
    escribe("UPN", cab, ids, uni, rel, filas)


def perfiles_l():
    filas = []
    for b, espesores, r1 in L_IGUALES:
        for t in espesores:
            a, xc, yc, ixx, iyy, ixy = propiedades(contorno_l(b, b, t, r1, r1 / 2))
            a, i, iyz = mm(a, 2), mm(ixx, 4), mm(ixy, 4)
            im, imin = i + abs(iyz), i - abs(iyz)
            c = yc / 10
            it = 2 * b * t ** 3 / 3
            filas.append([f"{b}.{t}", cifra(a), cifra(i), cifra(i / (b / 10 - c)), cifra(im), cifra(imin),
                          cifra(mm(it, 4)), cifra(math.sqrt(i / a)), cifra(math.sqrt(im / a)),
                          cifra(math.sqrt(imin / a)), num(b / 10), num(t / 10), num(r1 / 10), fija(c, 3),
                          cifra(a * 100 * DENSIDAD, 3), num(tornillo(b))])
    ids = ["PERF", "A", "Iy", "Wy", "Im", "In", "It", "ry", "rm", "rn", "b", "e", "r", "ez", "p", "d"]
    uni = ["cm2", "cm4", "cm3", "cm4", "cm4", "cm4", "cm", "cm", "cm", "cm", "cm", "cm", "cm", "kp/m", "cm"]
    rel = [["Iz = Iy", "Wz = Wy", "rz = ry", "h = b", "Ay = 0", "Az = 0", "Iyz = 0", "Wx = 0"],
           ["De = 0", "et = 0", "h1 = 0", "e1 = 0", "e2 = 0"]]
    cab = ["Equal-leg angles (European equal angle tables), named leg.thickness in mm.",
           "Iy = Iz about the axes parallel to the legs through the centroid, Im In about the",
           "principal axes (major, minor), ry rm rn their radii of gyration, b leg width, e leg",
           "thickness, r root radius (toe radius r/2), ez the centroid's distance from the back",
           "of a leg; lengths in cm. It is the thin-wall torsion constant 2 b e^3 / 3.",
           "d is the largest bolt diameter the leg takes in one gauge line."]
    escribe("L", cab, ids, uni, rel, filas)

    filas = []
    for h, b, espesores, r1 in L_DESIGUALES:
        for t in espesores:
            a, xc, yc, ixx, iyy, ixy = propiedades(contorno_l(h, b, t, r1, r1 / 2))
            a, iy, iz, iyz = mm(a, 2), mm(ixx, 4), mm(iyy, 4), mm(ixy, 4)
            medio = (iy + iz) / 2
            radio = math.hypot((iy - iz) / 2, iyz)
            im, imin = medio + radio, medio - radio
            it = (h + b - t) * t ** 3 / 3
            filas.append([f"{h}x{b}.{t}", cifra(a), cifra(iy), cifra(iz), cifra(iy / (h / 10 - yc / 10)),
                          cifra(iz / (b / 10 - xc / 10)), cifra(im), cifra(imin), cifra(mm(it, 4)),
                          cifra(math.sqrt(iy / a)), cifra(math.sqrt(iz / a)), cifra(math.sqrt(imin / a)),
                          num(b / 10), num(h / 10), num(t / 10), num(r1 / 10), cifra(a * 100 * DENSIDAD, 3),
                          num(tornillo(b))])
    ids = ["PERF", "A", "Iy", "Iz", "Wy", "Wz", "Im", "In", "It", "ry", "rz", "rn", "b", "h", "e", "r", "p", "d"]
    uni = ["cm2", "cm4", "cm4", "cm3", "cm3", "cm4", "cm4", "cm4", "cm", "cm", "cm", "cm", "cm", "cm", "cm",
           "kp/m", "cm"]
    rel = [["Ay = 0", "Az = 0", "Iyz = 0", "Wx = 0", "De = 0", "et = 0", "h1 = 0"],
           ["e1 = 0", "e2 = 0", "ez = 0"]]
    cab = ["Unequal-leg angles (European unequal angle tables), named long leg x short",
           "leg.thickness in mm. h the long leg, b the short one; Iy about the axis through",
           "the centroid parallel to the short leg, Iz parallel to the long leg, Im In about",
           "the principal axes (major, minor), rn the minor radius of gyration, e thickness,",
           "r root radius (toe radius r/2); lengths in cm. It is the thin-wall torsion constant",
           "(h + b - e) e^3 / 3. d is the largest bolt diameter the short leg takes in one",
           "gauge line."]
    escribe("LC", cab, ids, uni, rel, filas)


def perfiles_huecos():
    filas = []
    for d, espesores in CHS:
        for t in espesores:
            di = d - 2 * t
            a = math.pi / 4 * (d * d - di * di) / 100
            i = math.pi / 64 * (d ** 4 - di ** 4) / 1e4
            filas.append([f"{num(d)}x{num(t)}", cifra(a), cifra(i), cifra(i / (d / 20)), cifra(2 * i),
                          cifra(math.sqrt(i / a)), num(d / 10), num(t / 10), cifra(a * 100 * DENSIDAD, 3)])
    ids = ["PERF", "A", "Iy", "Wy", "It", "ry", "De", "et", "p"]
    uni = ["cm2", "cm4", "cm3", "cm4", "cm", "cm", "cm", "kp/m"]
    rel = [["Iz = Iy", "Wz = Wy", "Im = Iy", "In = Iy", "Wm = Wy", "Wn = Wy", "rz = ry"],
           ["Ay = 0", "Az = 0", "Iyz = 0", "Wx = 0", "b = De", "h = De", "e = et"],
           ["h1 = 0", "e1 = 0", "e2 = 0", "ez = 0"]]
    cab = ["Circular hollow sections (European hot-finished CHS tables), named diameter x",
           "thickness in mm. De outside diameter, et wall thickness, It = 2 Iy; lengths in cm.",
           "An entry joined to its family (TUBV_60.3x4) is one word of at most 12 characters."]
    escribe("TUBV", cab, ids, uni, rel, filas)

    for cuadrados in (True, False):
        perfiles_caja(cuadrados)


def perfiles_caja(cuadrados):
    filas = []
    for h, b, espesores in SHR:
        if (h == b) != cuadrados:
            continue
        for t in espesores:
            ro, ri = 1.5 * t, 1.0 * t
            a, iy, iz, _ = seccion(contorno_caja(h, b, ro), contorno_caja(h - 2 * t, b - 2 * t, ri))
            a, iy, iz = mm(a, 2), mm(iy, 4), mm(iz, 4)
            nombre = f"{b}x{num(t)}" if cuadrados else f"{h}x{b}x{num(t)}"
            filas.append([nombre, cifra(a), cifra(iy), cifra(iz), cifra(mm(torsion_caja(h, b, t, ro, ri), 4)),
                          cifra(iy / (h / 20)), cifra(iz / (b / 20)), cifra(math.sqrt(iy / a)),
                          cifra(math.sqrt(iz / a)), num(b / 10), num(h / 10), num(t / 10),
                          cifra(a * 100 * DENSIDAD, 3)])
    ids = ["PERF", "A", "Iy", "Iz", "It", "Wy", "Wz", "ry", "rz", "b", "h", "et", "p"]
    uni = ["cm2", "cm4", "cm4", "cm4", "cm3", "cm3", "cm", "cm", "cm", "cm", "cm", "kp/m"]
    rel = [["Im = Iy", "In = Iz", "Wm = Wy", "Wn = Wz", "Ay = 0", "Az = 0", "Iyz = 0", "Wx = 0"],
           ["De = 0", "e = et", "h1 = 0", "e1 = 0", "e2 = 0", "ez = 0"]]
    if cuadrados:
        cab = ["Square hollow sections (European hot-finished SHS tables: outer corner radius",
               "1.5 et, inner et), named width x thickness in mm. b = h the width, et wall",
               "thickness, It by Bredt's formula on the wall's mid-line; lengths in cm."]
    else:
        cab = ["Rectangular hollow sections (European hot-finished RHS tables: outer corner",
               "radius 1.5 et, inner et), named depth x width x thickness in mm. h depth, b width,",
               "et wall thickness; Iy about the axis parallel to b (the strong one), It by Bredt's",
               "formula on the wall's mid-line; lengths in cm. A model's listing shows the first 8",
               "characters of a name."]
    escribe("SHRC" if cuadrados else "SHR", cab, ids, uni, rel, filas)


if __name__ == "__main__":
    perfiles_i()
    perfiles_u()
    perfiles_l()
    perfiles_huecos()
