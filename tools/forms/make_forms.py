#!/usr/bin/env python3
"""Lays out the printed pages of form 180 once and writes from that layout both the page
backgrounds (SVG, one a page, in data/printmodule/_WMF) and the print layout file
(data/printmodule/DEF_IMP.TXT), so that every field stands in its box.

    tools/forms/make_forms.py            writes the files
    tools/forms/make_forms.py --check    fails when the files differ from what it would write

Geometry: twips from the printable page's top-left corner (the page is 11420 x 16360 twips of
printable area). The engine prints every field in Courier New 8: 96 twips a character, the text
cell 10 twips above the field's y and 171 below it. A box of a field is 300 twips high, the
field 60 twips in from its left edge and 70 down from its top. Captions are bilingual, Basque
above Spanish, as the authority's forms have them.
"""
import math
import os
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "printmodule")

W, H = 11420, 16360
L, R = 240, 11180          # left and right edges of the drawing
CHAR = 96                  # Courier New 8, twips a character
BOX_H = 300
PAD_X, PAD_Y = 60, 70
AUTHORITY = "OLDANEKO DEZE ZAVEZUZA"
MODEL_TITLE_EU = "ATXIKIPENAK ETA KONTURAKO SARRERAK. URTEKO LABURPENA"
MODEL_TITLE_ES = "RETENCIONES E INGRESOS A CUENTA. RESUMEN ANUAL"
MODEL_SUB_EU = "Hiri-ondasun higiezinen errentamenduak"
MODEL_SUB_ES = "Arrendamiento de inmuebles urbanos"

# Helvetica widths (per 1000 em); Liberation Sans keeps the same metrics.
_W = dict(zip(
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
    [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278] + [556] * 10 +
    [278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,
     722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556,
     556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556,
     500, 722, 500, 500, 500, 334, 260, 334, 584]))


def text_width(s, size, bold=False):
    total = 0
    for ch in s:
        base = unicodedata.normalize("NFD", ch)[0]
        total += _W.get(base, 556)
    return total * size / 1000.0 * (1.08 if bold else 1.0)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Page:
    def __init__(self, code, description, vital):
        self.code, self.description, self.vital = code, description, vital
        self.svg = []
        self.fields = []

    # ---- drawing
    def rect(self, x, y, w, h, stroke=14, fill="none"):
        self.svg.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{w:.0f}" height="{h:.0f}" fill="{fill}" '
                        f'stroke="black" stroke-width="{stroke}"/>' if stroke else
                        f'<rect x="{x:.0f}" y="{y:.0f}" width="{w:.0f}" height="{h:.0f}" fill="{fill}"/>')

    def line(self, x1, y1, x2, y2, stroke=10):
        self.svg.append(f'<line x1="{x1:.0f}" y1="{y1:.0f}" x2="{x2:.0f}" y2="{y2:.0f}" stroke="black" '
                        f'stroke-width="{stroke}"/>')

    def text(self, x, y, s, size=90, bold=False, italic=False, anchor="start", fill="black"):
        attrs = f'font-size="{size}"'
        if bold:
            attrs += ' font-weight="bold"'
        if italic:
            attrs += ' font-style="italic"'
        if anchor != "start":
            attrs += f' text-anchor="{anchor}"'
        if fill != "black":
            attrs += f' fill="{fill}"'
        self.svg.append(f'<text x="{x:.0f}" y="{y:.0f}" {attrs}>{esc(s)}</text>')

    def caption(self, x, top, eu, es, size=85):
        """Two caption lines above a box whose top is `top`: Basque, then Spanish in italics."""
        self.text(x, top - 130, eu, size)
        self.text(x, top - 30, es, size, italic=True)
        return max(text_width(eu, size), text_width(es, size))

    # ---- fields
    def field(self, x, y, counter, width, kind="T", align="I", description="", vital=False, obj="", prop=""):
        assert 0 <= x and x + width * CHAR <= W, (self.code, description)
        assert 0 <= y - 10 and y + 171 <= H, (self.code, description)
        self.fields.append((y, x, counter, kind, align, vital, obj, prop, width, description))

    def box(self, x, top, width, counter, eu, es, kind="T", align="I", obj="", prop="", description="",
            vital=False):
        """A captioned box holding one field of `width` characters; its width in twips."""
        w = width * CHAR + 2 * PAD_X
        cw = self.caption(x + 20, top, eu, es)
        w = max(w, int(math.ceil(cw + 60)))
        self.rect(x, top, w, BOX_H)
        fx = x + PAD_X if align != "D" else x + w - PAD_X - width * CHAR
        self.field(fx, top + PAD_Y, counter, width, kind, align, description or es, vital, obj, prop)
        return w

    def mark(self, x, top, counter, eu, es, obj="", prop="", description=""):
        """A square for an "X", its caption to the right; the width it takes."""
        self.rect(x, top, 300, 300)
        self.field(x + (300 - CHAR) // 2, top + PAD_Y, counter, 1, "T", "C", description or es, False, obj, prop)
        self.text(x + 380, top + 130, eu, 85)
        self.text(x + 380, top + 240, es, 85, italic=True)
        return 380 + int(math.ceil(max(text_width(eu, 85), text_width(es, 85))))

    def row(self, top, cells, gap=120, right=None):
        """Boxes side by side from the left edge; the last one stretched to `right` when given."""
        x = L
        for i, c in enumerate(cells):
            w = self.box(x, top, *c[:6], **(c[6] if len(c) > 6 else {}))
            x += w + gap
        assert x - gap <= R + 1, (self.code, top, x - gap)
        return x - gap

    def section(self, top, title_eu, title_es, number=None):
        self.rect(L, top, R - L, 260, stroke=0, fill="#d9d9d9")
        self.line(L, top, R, top, 20)
        label = (f"{number}. " if number else "") + f"{title_eu} / {title_es}"
        self.text(L + 80, top + 185, label, 130, bold=True)

    def amount_row(self, x, top, key, counter, eu, es, width=21, obj="", prop=""):
        """A numbered key and its amount box, the description to the left; the amount right-aligned."""
        self.text(x, top + 130, eu, 85)
        self.text(x, top + 240, es, 85, italic=True)
        kx = x + 2050
        self.rect(kx, top, 300, 300, fill="#eeeeee")
        self.text(kx + 150, top + 205, key, 120, bold=True, anchor="middle")
        bx = kx + 360
        bw = width * CHAR + 2 * PAD_X
        self.rect(bx, top, bw, 300)
        self.field(bx + PAD_X, top + PAD_Y, counter, width, "I" if width > 15 else "N", "D", es, False, obj, prop)
        return bx + bw

    # ---- output
    def svg_text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{W / 20:g}pt" height="{H / 20:g}pt" viewBox="0 0 {W} {H}" '
                f'font-family="Liberation Sans">\n'
                f'<title>{esc(self.description)}</title>\n')
        return head + "\n".join(self.svg) + "\n</svg>\n"

    def layout_lines(self):
        out = [f"P@{self.code}@{self.description}@{self.code}.SVG@{'S' if self.vital else 'N'}@"]
        for (y, x, counter, kind, align, vital, obj, prop, width, description) in self.fields:
            out.append(f"C@{self.code}@{y}@{x}@@{counter}@@@{kind}@{align}@{'S' if vital else 'N'}@{obj}@{prop}@"
                       f"{width}@{description}@N")
        return out


# ------------------------------------------------------------------------------- common parts

def emblem(p, x, y):
    """The authority's shield and name."""
    p.svg.append(f'<path d="M {x} {y} h 600 v 500 q 0 300 -300 420 q -300 -120 -300 -420 z" fill="none" '
                 f'stroke="black" stroke-width="30"/>')
    for i, yy in enumerate((y + 150, y + 300, y + 450)):
        p.svg.append(f'<path d="M {x + 80} {yy} q 110 -80 220 0 q 110 80 220 0" fill="none" stroke="black" '
                     f'stroke-width="{40 - 8 * i}"/>')
    p.text(x + 700, y + 330, AUTHORITY, 170, bold=True)


def header(p, title_eu, title_es, sub_eu=MODEL_SUB_EU, sub_es=MODEL_SUB_ES):
    emblem(p, L + 40, 60)
    p.text(L + 740, 620, "Ogasun eta Finantza Saila", 95)
    p.text(L + 740, 740, "Departamento de Hacienda y Finanzas", 95, italic=True)
    # The model and the exercise, right.
    mx = R - 1900
    p.rect(mx, 60, 1900, 1000, stroke=30)
    p.text(mx + 950, 230, "EREDUA / MODELO", 90, anchor="middle")
    p.text(mx + 950, 830, "180", 620, bold=True, anchor="middle")
    p.line(mx, 900, mx + 1900, 900, 10)
    p.text(mx + 950, 1020, "Ekitaldia / Ejercicio 2005", 100, bold=True, anchor="middle")
    # The title, centred between the emblem's block and the model.
    cx = (L + 4300 + mx) / 2
    p.text(cx + 300, 1200, title_eu, 130, bold=True, anchor="middle")
    p.text(cx + 300, 1360, title_es, 130, bold=True, italic=True, anchor="middle")
    if sub_eu:
        p.text(cx + 300, 1500, f"{sub_eu} / {sub_es}", 95, anchor="middle")
    p.line(L, 1580, R, 1580, 30)


def copy_marks(p, top, reference_counter=192):
    """The copy being printed, and the reference of the return."""
    x = L
    x += p.mark(x, top, 220, "Administrazioarentzako alea", "Ejemplar para la Administración",
                "OTROS", "EJEMPLAR_ADM_SN") + 300
    p.mark(x, top, 221, "Interesdunarentzako alea", "Ejemplar para el interesado", "OTROS", "EJEMPLAR_INT_SN")
    rx = R - (13 * CHAR + 2 * PAD_X)
    p.caption(rx + 20, top, "Erreferentzia", "Referencia")
    p.rect(rx, top, 13 * CHAR + 2 * PAD_X, BOX_H)
    p.field(rx + PAD_X, top + PAD_Y, reference_counter, 13, "T", "I", "Referencia", False, "DEC_180", "REFERENCIA")


def signature(p, top, number, sello_counter=116):
    p.section(top, "SINADURA", "FIRMA", number)
    t = top + 560
    w = p.box(L, t, 60, 191, "Tokia eta data", "Lugar y fecha", obj="DEC_180", prop="FECHA_IMP")
    sx = L + w + 200
    p.caption(sx + 20, t, "Zigilua", "Sello")
    p.rect(sx, t, R - sx, BOX_H)
    p.field(sx + PAD_X, t + PAD_Y, sello_counter, 13, "T", "I", "Sello", False, "PRESENTADOR", "SELLO_PRES")
    # The signature itself, by hand.
    p.caption(L + 20, t + 760, "Sinadura", "Firma")
    p.rect(L, t + 760, 5600, 1100)


def footer(p, note_eu, note_es, version_counter=190):
    top = H - 520
    p.line(L, top, R, top, 10)
    p.text(L, top + 160, note_eu, 85)
    p.text(L, top + 270, note_es, 85, italic=True)
    if version_counter is not None:
        bx = R - 20 * CHAR - 2 * PAD_X
        p.text(bx - 1300, top + 160, "Programaren bertsioa", 80)
        p.text(bx - 1300, top + 260, "Versión del programa", 80, italic=True)
        p.rect(bx, top + 80, 20 * CHAR + 2 * PAD_X, BOX_H, stroke=8)
        p.field(bx + PAD_X, top + 80 + PAD_Y, version_counter, 20, "T", "I", "Versión", False, "DEC_180", "VERSION")


# ------------------------------------------------------------------------------- the pages

def declaration():
    p = Page("18011", "Declaración: resumen anual de retenciones", True)
    header(p, MODEL_TITLE_EU, MODEL_TITLE_ES)
    copy_marks(p, 1900)
    t = 2550
    p.section(t, "AITORTZAILEA", "DECLARANTE", 1)
    p.row(t + 560, [
        (9, 130, "IFZ", "NIF", "T", "I", {"obj": "DECLARANTE", "prop": "NIF_DECL_1"}),
        (40, 131, "Abizenak eta izena edo sozietatearen izena", "Apellidos y nombre o razón social", "T", "I",
         {"obj": "DECLARANTE", "prop": "NOMBRE_DECL_1"}),
        (4, 148, "Ekitaldia", "Ejercicio", "N", "I", {"obj": "DECLARANTE", "prop": "EJERCICIO_1"}),
    ])
    p.row(t + 1160, [
        (2, 25, "Bide mota", "Siglas", "T", "I", {"obj": "DECLARANTE", "prop": "SIGLAS"}),
        (30, 26, "Bide publikoaren izena", "Nombre de la vía pública", "T", "I",
         {"obj": "DECLARANTE", "prop": "VIA"}),
        (5, 27, "Zenbakia", "Número", "N", "D", {"obj": "DECLARANTE", "prop": "NUMERO"}),
        (1, 28, "Letra", "Letra", "T", "I", {"obj": "DECLARANTE", "prop": "LETRA"}),
        (2, 29, "Eskailera", "Escalera", "T", "I", {"obj": "DECLARANTE", "prop": "ESCALERA"}),
        (2, 146, "Solairua", "Piso", "T", "I", {"obj": "DECLARANTE", "prop": "PISO_IMPR_DECL"}),
        (2, 31, "Eskua", "Mano", "T", "I", {"obj": "DECLARANTE", "prop": "MANO"}),
    ])
    p.row(t + 1760, [
        (30, 144, "Udalerria", "Municipio", "T", "I", {"obj": "DECLARANTE", "prop": "MUNICIPIO_DECL"}),
        (5, 147, "Posta kodea", "Código postal", "T", "I", {"obj": "DECLARANTE", "prop": "COD_POS_IMPR_DECL"}),
        (9, 153, "Telefonoa", "Teléfono", "N", "I", {"obj": "DECLARANTE", "prop": "TELEFONO"}),
    ])
    p.row(t + 2360, [
        (40, 145, "Harremanetarako pertsona", "Persona de contacto", "T", "I",
         {"obj": "DECLARANTE", "prop": "NOMB_PERS_DECL"}),
    ])
    t = 5300
    p.section(t, "AITORPENAREN DATUAK", "DATOS DE LA DECLARACIÓN", 2)
    x = L
    x += p.mark(x, t + 400, 193, "Aitorpen osagarria", "Declaración complementaria", "DEC_180",
                "DECL_COMP_DECLN") + 300
    x += p.mark(x, t + 400, 194, "Ordezko aitorpena", "Declaración sustitutiva", "DEC_180", "DECL_SUST_DECLN") + 300
    x += p.mark(x, t + 400, 196, "Banakako aurkezpena", "Presentación individual", "DEC_180", "SOP_IND_SN") + 300
    p.mark(x, t + 400, 195, "Aurkezpen kolektiboa", "Presentación colectiva", "DEC_180", "SOP_COL_DECL_SN")
    p.row(t + 1200, [
        (9, 101, "Aurkezlearen IFZ", "NIF del presentador", "T", "I", {"obj": "PRESENTADOR", "prop": "NIF_PRES"}),
        (40, 102, "Aurkezlearen abizenak eta izena edo sozietatearen izena",
         "Apellidos y nombre o razón social del presentador", "T", "I",
         {"obj": "PRESENTADOR", "prop": "NOMBRE_PRES"}),
    ])
    t = 6900
    p.section(t, "LABURPENA", "RESUMEN", 3)
    y = t + 420
    p.amount_row(L + 100, y, "01", 151, "Hartzaileen kopurua guztira", "Número total de perceptores", 11,
                 "DECLARANTE", "TOTAL_PERC_DECL")
    p.amount_row(L + 100, y + 420, "02", 155, "Atxikipen eta konturako sarreren oinarria",
                 "Base de retenciones e ingresos a cuenta", 21, "DECLARANTE", "IMPORTEBASE_DECL")
    p.amount_row(L + 100, y + 840, "03", 156, "Atxikipenak eta konturako sarrerak",
                 "Retenciones e ingresos a cuenta", 21, "DECLARANTE", "RETENCIONES_DECL")
    t = 8600
    p.section(t, "ORDAINDUTAKO ZENBATEKOAK", "IMPORTES INGRESADOS", 4)
    months = [("Urtarrila", "Enero"), ("Otsaila", "Febrero"), ("Martxoa", "Marzo"), ("Apirila", "Abril"),
              ("Maiatza", "Mayo"), ("Ekaina", "Junio"), ("Uztaila", "Julio"), ("Abuztua", "Agosto"),
              ("Iraila", "Septiembre"), ("Urria", "Octubre"), ("Azaroa", "Noviembre"), ("Abendua", "Diciembre")]
    for i, (eu, es) in enumerate(months):
        col, r = divmod(i, 6)
        x = L + 100 + col * 5500
        p.amount_row(x, t + 420 + r * 400, f"{4 + i:02d}", 157 + i, eu, es, 21, "DECLARANTE", f"IMP_RESUMEN_{i + 1:02d}")
    p.amount_row(L + 100 + 5500, t + 420 + 6 * 400 + 100, "16", 169, "Guztira", "Total", 21, "DECLARANTE", "IMP_RESUMEN_TOTAL")
    p.line(L, t + 420 + 6 * 400 + 40, R, t + 420 + 6 * 400 + 40, 10)
    signature(p, 11950, 5)
    footer(p, "Aitorpen hau Oldaneko Deze Zavezuzan aurkeztu behar da, barra-kodeen orriarekin batera.",
           "Esta declaración se presenta en Oldaneko Deze Zavezuza junto con su hoja de códigos de barras.")
    return p


def barcodes():
    p = Page("18002", "Hoja de códigos de barras de la declaración", False)
    header(p, "BARRA-KODEEN ORRIA", "HOJA DE CÓDIGOS DE BARRAS", "Administrazioarentzako alea",
           "Ejemplar para la Administración")
    t = 1750
    p.row(t + 240, [
        (9, 130, "Aitortzailearen IFZ", "NIF del declarante", "T", "I",
         {"obj": "DECLARANTE", "prop": "NIF_DECL_1"}),
        (40, 131, "Abizenak eta izena edo sozietatearen izena", "Apellidos y nombre o razón social", "T", "I",
         {"obj": "DECLARANTE", "prop": "NOMBRE_DECL_1"}),
        (13, 192, "Erreferentzia", "Referencia", "T", "I", {"obj": "DEC_180", "prop": "REFERENCIA"}),
    ])
    # Eight blocks of 345 x 178 modules' pixels at 100 dpi (4968 x 2563 twips), two to a row.
    bw, bh = 4968, 2563
    xs = (L + 160, L + 160 + bw + 480)
    top0 = 2750
    for n in range(8):
        r, c = divmod(n, 2)
        x, y = xs[c], top0 + r * (bh + 300)
        p.rect(x - 80, y - 80, bw + 160, bh + 160, stroke=8)
        p.text(x - 60, y - 110, f"{n + 1}", 80)
        # The picture's top-left corner is the text cell's top: 10 twips above the field's y.
        p.field(x, y + 10, 350 + n, 0, "B", "I", f"Bloque {n + 1}", n == 0, "PDF180", f"PDF_BMP_{n + 1:02d}")
    footer(p, "Ez tolestu, ez grapatu eta ez idatzi barra-kodeen gainean.",
           "No doble ni grape esta hoja y no escriba sobre los códigos de barras.")
    return p


def presenter():
    p = Page("18001", "Hoja resumen del presentador", True)
    header(p, "AURKEZLEAREN LABURPEN-ORRIA", "HOJA RESUMEN DEL PRESENTADOR")
    copy_marks(p, 1900)
    t = 2550
    p.section(t, "AURKEZLEA", "PRESENTADOR", 1)
    p.row(t + 560, [
        (9, 101, "IFZ", "NIF", "T", "I", {"obj": "PRESENTADOR", "prop": "NIF_PRES"}),
        (40, 102, "Abizenak eta izena edo sozietatearen izena", "Apellidos y nombre o razón social", "T", "I",
         {"obj": "PRESENTADOR", "prop": "NOMBRE_PRES"}),
        (4, 100, "Ekitaldia", "Ejercicio", "N", "I", {"obj": "PRESENTADOR", "prop": "EJERCICIO_0"}),
    ])
    p.row(t + 1160, [
        (2, 5, "Bide mota", "Siglas", "T", "I", {"obj": "PRESENTADOR", "prop": "SIGLAS"}),
        (30, 6, "Bide publikoaren izena", "Nombre de la vía pública", "T", "I",
         {"obj": "PRESENTADOR", "prop": "VIA"}),
        (5, 7, "Zenbakia", "Número", "N", "D", {"obj": "PRESENTADOR", "prop": "NUMERO"}),
        (1, 8, "Letra", "Letra", "T", "I", {"obj": "PRESENTADOR", "prop": "LETRA"}),
        (2, 9, "Eskailera", "Escalera", "T", "I", {"obj": "PRESENTADOR", "prop": "ESCALERA"}),
        (2, 115, "Solairua", "Piso", "T", "I", {"obj": "PRESENTADOR", "prop": "PISO_IMPR_PRES"}),
        (2, 11, "Eskua", "Mano", "T", "I", {"obj": "PRESENTADOR", "prop": "MANO"}),
    ])
    p.row(t + 1760, [
        (30, 105, "Udalerria", "Municipio", "T", "I", {"obj": "PRESENTADOR", "prop": "MUNICIPIO_PRES"}),
        (5, 117, "Posta kodea", "Código postal", "T", "I", {"obj": "PRESENTADOR", "prop": "COD_POS_IMPR_PRES"}),
        (30, 13, "Probintzia", "Provincia", "T", "I", {"obj": "PRESENTADOR", "prop": "DESCPROV"}),
    ])
    p.row(t + 2360, [
        (9, 104, "Telefonoa", "Teléfono", "N", "I", {"obj": "PRESENTADOR", "prop": "TELEFONO"}),
        (40, 103, "Harremanetarako pertsona", "Persona de contacto", "T", "I",
         {"obj": "PRESENTADOR", "prop": "NOM_PERSONA_PRES"}),
    ])
    t = 5500
    p.section(t, "AURKEZPENAREN LABURPENA", "RESUMEN DE LA PRESENTACIÓN", 2)
    p.amount_row(L + 100, t + 420, "01", 107, "Aitortzaileen kopurua guztira", "Número total de declarantes", 11,
                 "PRESENTADOR", "TOT_DECL_PRES")
    p.amount_row(L + 100, t + 840, "02", 108, "Hartzaileen kopurua guztira", "Número total de perceptores", 11,
                 "PRESENTADOR", "TOT_PERC_PRES")
    p.text(L + 100, t + 1500, "Aurkezleak adierazten du aitorpen guztiak orri honekin batera aurkezten direla.", 95)
    p.text(L + 100, t + 1640, "El presentador declara que todas las declaraciones se presentan junto con esta hoja.",
           95, italic=True)
    signature(p, 11950, 3)
    footer(p, "Orri hau aitorpenen gainean aurkeztu behar da.",
           "Esta hoja se presenta encabezando las declaraciones.")
    return p


def internet_sheet():
    p = Page("18003", "Hoja resumen de la presentación por Internet", True)
    header(p, "INTERNET BIDEZKO AURKEZPENA", "PRESENTACIÓN POR INTERNET", "Laburpen-orria", "Hoja resumen")
    t = 1900
    p.section(t, "AURKEZPENA", "PRESENTACIÓN", 1)
    p.row(t + 560, [
        (40, 305, "Identifikatzailea", "Identificador", "T", "I", {"obj": "INTERNET", "prop": "XML_IDENTIFICADOR"}),
        (60, 306, "Aurkezpen mota", "Tipo de presentación", "T", "I",
         {"obj": "INTERNET", "prop": "DESCTIPODECL_INTER"}),
    ])
    p.row(t + 1160, [
        (9, 303, "IFZ", "NIF", "T", "I", {"obj": "INTERNET", "prop": "XML_NIF"}),
        (40, 304, "Abizenak eta izena edo sozietatearen izena", "Apellidos y nombre o razón social", "T", "I",
         {"obj": "INTERNET", "prop": "XML_NOMBRE"}),
        (4, 301, "Ekitaldia", "Ejercicio", "N", "I", {"obj": "INTERNET", "prop": "XML_EJERCICIO"}),
    ])
    t = 3700
    p.section(t, "LABURPENA", "RESUMEN", 2)
    p.amount_row(L + 100, t + 420, "01", 300, "Aitorpen kopurua", "Número de declaraciones", 9, "INTERNET", "XML_TOTAL_DEC")
    p.amount_row(L + 100, t + 840, "02", 302, "Hartzaile kopurua", "Número de perceptores", 9, "INTERNET", "XML_TOTAL_PERC")
    t = 5200
    p.section(t, "FITXATEGIA", "FICHERO", 3)
    p.row(t + 560, [
        (60, 309, "Fitxategiaren izena", "Nombre del fichero", "T", "I",
         {"obj": "INTERNET", "prop": "XML_NOM_FIC_AJUSTADO"}),
    ])
    p.row(t + 1160, [
        (10, 310, "Data", "Fecha", "T", "I", {"obj": "INTERNET", "prop": "XML_FIC_FECHA"}),
        (15, 311, "Tamaina (byteak)", "Tamaño (bytes)", "N", "D", {"obj": "INTERNET", "prop": "XML_FIC_TAM"}),
        (20, 307, "Programaren bertsioa", "Versión del programa", "T", "I", {"obj": "INTERNET", "prop": "VERSION"}),
    ])
    notes = [
        ("Fitxategi hau Oldaneko Deze Zavezuzaren Interneteko zerbitzuaren bidez aurkeztu behar da.",
         "Este fichero se presenta por el servicio de Internet de Oldaneko Deze Zavezuza."),
        ("Gorde orri hau aurkezpenaren frogagiri gisa.", "Guarde esta hoja como justificante de la presentación."),
    ]
    y = 7400
    for eu, es in notes:
        p.text(L + 100, y, eu, 100)
        p.text(L + 100, y + 150, es, 100, italic=True)
        y += 420
    footer(p, "Interneteko aurkezpena: ez da paperezko aitorpenik aurkeztu behar.",
           "Presentación por Internet: no se presentan declaraciones en papel.", None)
    return p


def label(code, who_eu, who_es, obj, nif, name, town, postcode, descr, props):
    p = Page(code, descr, True)
    # A diskette label: 7000 x 3400 twips at the corner of the sheet, cut along its edge.
    x0, y0, w, h = L, 200, 7000, 3400
    p.svg.append(f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="120" fill="none" stroke="black" '
                 f'stroke-width="16" stroke-dasharray="120 60"/>')
    p.text(x0 + 160, y0 + 260, AUTHORITY, 120, bold=True)
    p.text(x0 + w - 160, y0 + 260, "180 - 2005", 160, bold=True, anchor="end")
    p.text(x0 + 160, y0 + 400, f"{who_eu} / {who_es}", 85)
    left = x0 + 120

    def cell(x, top, width, counter, eu, es, kind="T", align="I", prop=""):
        bw = width * CHAR + 2 * PAD_X
        p.text(x + 20, top - 40, f"{eu} / {es}", 75)
        p.rect(x, top, bw, BOX_H, stroke=10)
        fx = x + PAD_X if align != "D" else x + bw - PAD_X - width * CHAR
        p.field(fx, top + PAD_Y, counter, width, kind, align, es, False, obj if counter < 340 else "ETIQUETA", prop)
        return bw

    t = y0 + 600
    bw = cell(left, t, 9, nif, "IFZ", "NIF", prop=props[0])
    cell(left + bw + 120, t, 40, name, "Izena", "Nombre", prop=props[1])
    t += 560
    cell(left, t, 27, 341, "Helbidea", "Domicilio", prop="DOMICILIOPRESEN_ETIQ")
    t += 560
    bw = cell(left, t, 30, town, "Udalerria", "Municipio", prop=props[2])
    cell(left + bw + 120, t, 5, postcode, "P.K.", "C.P.", prop=props[3])
    t += 560
    bw = cell(left, t, 11, 340, "Erregistroak", "Registros", "N", "D", "TOTALREG_ETIQ")
    bw2 = cell(left + bw + 120, t, 13, 342, "Zigilua", "Sello", prop="SELLO")
    cell(left + bw + bw2 + 240, t, 7, 343, "Diskoa", "Disco", prop="NUMDISCO")
    assert t + BOX_H < y0 + h and left + 42 * CHAR + 2 * PAD_X + 120 + 9 * CHAR + 2 * PAD_X < x0 + w + 200
    p.text(L, y0 + h + 300, "Ebaki etiketa marratik eta itsatsi diskoan.", 85)
    p.text(L, y0 + h + 410, "Recorte la etiqueta por la línea y péguela en el disco.", 85, italic=True)
    return p


def pages():
    return [presenter(), declaration(), barcodes(), internet_sheet(),
            label("18004", "Aurkezlea", "Presentador", "PRESENTADOR", 101, 102, 105, 117, "Etiqueta del presentador",
                  ("NIF_PRES", "NOMBRE_PRES", "MUNICIPIO_PRES", "COD_POS_IMPR_PRES")),
            label("18005", "Aitortzailea", "Declarante", "DECLARANTE", 130, 131, 144, 147, "Etiqueta del declarante",
                  ("NIF_DECL_1", "NOMBRE_DECL_1", "MUNICIPIO_DECL", "COD_POS_IMPR_DECL"))]


# The draft watermark "KESBOR.BMP": light grey letters on white, combined with each page by the
# AND of image and page, so the page shows through its white.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
}


def draft_bmp():
    lines, k = ["ZIRRIBORROA", "BORRADOR"], 6
    width = max(len(t) for t in lines) * 6 * k + 2 * k
    height = len(lines) * 9 * k + 2 * k
    rows = [[0] * width for _ in range(height)]
    for li, t in enumerate(lines):
        x0 = (width - len(t) * 6 * k) // 2 + k
        y0 = k + li * 9 * k
        for ci, ch in enumerate(t):
            for gy, bits in enumerate(GLYPHS[ch]):
                for gx, b in enumerate(bits):
                    if b == "1":
                        for yy in range(k):
                            for xx in range(k):
                                rows[y0 + gy * k + yy][x0 + (ci * 6 + gx) * k + xx] = 1
    stride = (width + 3) // 4 * 4
    palette = bytes([255, 255, 255, 0, 205, 205, 205, 0]) + bytes(4 * 254)
    pixels = b"".join(bytes(r) + bytes(stride - width) for r in reversed(rows))
    ppm = round(100 / 0.0254)  # stored at 100 dpi
    info = (40).to_bytes(4, "little") + width.to_bytes(4, "little") + height.to_bytes(4, "little") + \
        (1).to_bytes(2, "little") + (8).to_bytes(2, "little") + (0).to_bytes(4, "little") + \
        len(pixels).to_bytes(4, "little") + ppm.to_bytes(4, "little") + ppm.to_bytes(4, "little") + \
        (256).to_bytes(4, "little") + (0).to_bytes(4, "little")
    offset = 14 + len(info) + len(palette)
    head = b"BM" + (offset + len(pixels)).to_bytes(4, "little") + bytes(4) + offset.to_bytes(4, "little")
    return head + info + palette + pixels


HEADING = [
    "# Print layout of form 180: one \"P\" line a page, then its \"C\" lines (\"@\" separates the fields).",
    "# Written by tools/forms/make_forms.py together with the page backgrounds in _WMF; edit that script.",
    "# P: code @ description @ background @ vital",
    "# C: page @ y @ x @ @ counter @ tag @ @ type @ alignment @ vital @ object @ property @ width @ description @ table",
    "# Positions in twips from the printable page's top-left corner; widths in characters of Courier New 8.",
]


def main():
    check = "--check" in sys.argv
    files = {}
    lines = list(HEADING)
    for p in pages():
        files[os.path.join(OUT, "_WMF", f"{p.code}.SVG")] = p.svg_text()
        lines += p.layout_lines()
    files[os.path.join(OUT, "DEF_IMP.TXT")] = "\n".join(lines) + "\n"
    files[os.path.join(OUT, "_WMF", "KESBOR.BMP")] = draft_bmp()
    stale = []
    for path, content in files.items():
        data = content if isinstance(content, bytes) else content.encode("utf-8")
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
    if check and stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
