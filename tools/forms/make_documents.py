#!/usr/bin/env python3
"""Lays out the printed pages of the attached documents (reply to a requirement, rectification,
appeal for reconsideration) once and writes from that layout both their page backgrounds (SVG, one
a page, in data/documents/_WMF) and the document library's print layout file
(data/documents/DEF_IMP_DA.TXT), so that every field stands in its box. The draft background
BOR.BMP is the print module's draft watermark with the same letters; each page's tag gives the
free part of the page where a draft prints it, checked to hold nothing else.

    tools/forms/make_documents.py            writes the files
    tools/forms/make_documents.py --check    fails when the files differ from what it would write

Each document has a Spanish page and a Basque one ("1" and "11" the reply, "2" and "12" the
rectification, "3"/"13" and "4"/"14" the appeal's two pages), with the same fields in the same
places. Geometry as tools/forms/make_forms.py: twips from the printable page's top-left corner,
fields in Courier New 8 (96 twips a character), listing rows 200 twips apart.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_forms as forms  # noqa: E402

ROOT = forms.ROOT
OUT = os.path.join(ROOT, "data", "documents")
W, H, L, R, CHAR = forms.W, forms.H, forms.L, forms.R, forms.CHAR
BOX_H, PAD_X, PAD_Y = 300, 60, 70
ROW = 500          # from one row of boxes to the next
STEP = 200         # listing rows
AUTHORITY = "OLDANEKO DEZE ZAVEZUZA"
# The tax concept's width: the program's concept (message PAN 65) is 65 characters in Spanish and
# 74 in Basque. Its row, with the year and the period, fits the page with narrower gaps.
CONCEPT, CONCEPT_GAP = 74, 100


class Page(forms.Page):
    """A page of one language: one caption line above each box. It keeps the box of every thing
    it draws, so that the place it gives the draft mark is checked to hold nothing else."""

    def __init__(self, code, description, lang):
        super().__init__(code, description, True)
        self.lang = lang
        self.used = []
        self.draft = None

    def rect(self, x, y, w, h, stroke=14, fill="none"):
        self.used.append((x - stroke / 2, y - stroke / 2, x + w + stroke / 2, y + h + stroke / 2))
        super().rect(x, y, w, h, stroke, fill)

    def line(self, x1, y1, x2, y2, stroke=10):
        self.used.append((min(x1, x2) - stroke / 2, min(y1, y2) - stroke / 2, max(x1, x2) + stroke / 2,
                          max(y1, y2) + stroke / 2))
        super().line(x1, y1, x2, y2, stroke)

    def text(self, x, y, s, size=90, bold=False, italic=False, anchor="start", fill="black"):
        w = forms.text_width(s, size, bold)
        x0 = x - w if anchor == "end" else x - w / 2 if anchor == "middle" else x
        self.used.append((x0, y - size, x0 + w, y + size * 0.3))
        super().text(x, y, s, size, bold, italic, anchor, fill)

    def field(self, x, y, counter, width, kind="T", align="I", description="", vital=False, obj="", prop=""):
        self.used.append((x, y - 10, x + width * CHAR, y + 171))
        super().field(x, y, counter, width, kind, align, description, vital, obj, prop)

    def draft_place(self, x, y, w, h):
        """The part of the page where a draft prints its mark and notice: nothing else may be there,
        nor within 60 twips of it."""
        m = 60
        for (a, b, c, d) in self.used:
            assert c <= x - m or a >= x + w + m or d <= y - m or b >= y + h + m, \
                (self.code, "the draft mark's place is not free", (x, y, w, h), (a, b, c, d))
        assert L <= x and x + w <= R and 0 <= y and y + h <= H, (self.code, (x, y, w, h))
        self.draft = (int(x), int(y), int(w), int(h))

    def t(self, es, eu):
        return eu if self.lang == "E" else es

    def caption1(self, x, top, s, size=80):
        self.text(x, top - 45, s, size)
        return forms.text_width(s, size)

    def box1(self, x, top, width, counter, caption, kind="T", align="I", obj="", prop="", description="", min_w=0):
        w = max(width * CHAR + 2 * PAD_X, min_w)
        cw = self.caption1(x + 20, top, caption)
        w = max(w, int(cw + 60))
        self.rect(x, top, w, BOX_H)
        fx = x + PAD_X if align != "D" else x + w - PAD_X - width * CHAR
        self.field(fx, top + PAD_Y, counter, width, kind, align, description or caption, False, obj, prop)
        return w

    def row1(self, top, cells, gap=120):
        x = L
        for c in cells:
            x += self.box1(x, top, *c) + gap
        assert x - gap <= R + 1, (self.code, top, x - gap)

    def heading(self, top, number, title):
        self.rect(L, top, R - L, 260, stroke=0, fill="#d9d9d9")
        self.line(L, top, R, top, 20)
        self.text(L + 80, top + 185, f"{number}. {title}", 120, bold=True)

    def mark1(self, x, top, counter, caption, obj, prop, size=85, width=None):
        """A square for an "X" with its caption to the right (wrapped to `width` when given)."""
        self.rect(x, top, 300, 300)
        self.field(x + (300 - CHAR) // 2, top + PAD_Y, counter, 1, "T", "C", caption, False, obj, prop)
        lines = wrap(caption, size, width) if width else [caption]
        for i, ln in enumerate(lines):
            self.text(x + 380, top + 200 + i * (size + 25), ln, size)
        return len(lines)

    def paragraph(self, x, top, s, size, width, bold=False, italic=False):
        lines = wrap(s, size, width)
        for i, ln in enumerate(lines):
            self.text(x, top + i * (size + 30), ln, size, bold=bold, italic=italic)
        return top + len(lines) * (size + 30)

    def listing(self, top, rows, width, counter, obj, prop, caption):
        """A box of `rows` listing rows of `width` characters, the rows ruled lightly."""
        h = rows * STEP + 100
        self.rect(L, top, R - L, h)
        for i in range(1, rows):
            y = top + 40 + i * STEP
            self.svg.append(f'<line x1="{L + 40}" y1="{y:.0f}" x2="{R - 40}" y2="{y:.0f}" stroke="#b0b0b0" '
                            f'stroke-width="4"/>')
        # The first row's text cell starts 10 twips above its field's y.
        self.fields.append((top + 60, L + PAD_X, counter, "T", "I", False, obj, prop, width, caption, True))
        return top + h

    def layout_lines(self):
        assert self.draft, (self.code, "no place for the draft mark")
        out = [f"P@{self.code}@{self.description}@DA{self.code}.SVG@S@BORRADOR:{','.join(map(str, self.draft))}"]
        for f in self.fields:
            y, x, counter, kind, align, vital, obj, prop, width, description = f[:10]
            table = len(f) > 10 and f[10]
            out.append(f"C@{self.code}@{y}@{x}@@{counter}@@@{kind}@{align}@{'S' if vital else 'N'}@{obj}@{prop}@"
                       f"{width}@{description}@{'S' if table else 'N'}")
        return out


def wrap(s, size, width):
    words, lines, cur = s.split(), [], ""
    for wd in words:
        nxt = (cur + " " + wd).strip()
        if cur and forms.text_width(nxt, size) > width:
            lines.append(cur)
            cur = wd
        else:
            cur = nxt
    if cur:
        lines.append(cur)
    return lines


# ------------------------------------------------------------------------------- common parts

TITLES = {
    "CONTESTACION": ("CONTESTACIÓN A REQUERIMIENTO", "AGINDEI ERANTZUNA"),
    "RECTIFICACION": ("ESCRITO DE RECTIFICACIÓN", "ZUZENTZE IDAZKIA"),
    "RECURSO": ("RECURSO DE REPOSICIÓN", "BERRAZTERTZEKO ERREKURTSOA"),
}


def header(p, obj, subtitle=None):
    forms.emblem(p, L + 40, 60)
    p.text(L + 740, 620, p.t("Departamento de Hacienda y Finanzas", "Ogasun eta Finantza Saila"), 95)
    es, eu = TITLES[obj]
    p.text(R - 60, 330, p.t(es, eu), 170, bold=True, anchor="end")
    if subtitle:
        p.text(R - 60, 520, subtitle, 100, anchor="end")
    # The document's number, right.
    w = 9 * CHAR + 2 * PAD_X
    x = R - w
    p.caption1(x + 20, 780, p.t("Nº de documento", "Agiri zk."))
    p.rect(x, 780, w, BOX_H)
    p.field(x + PAD_X, 780 + PAD_Y, 1, 9, "N", "D", "Número de documento", False, obj, obj_prefix(obj) + "SECUENCIA")
    p.line(L, 1160, R, 1160, 30)


def obj_prefix(obj):
    return {"CONTESTACION": "CONT_", "RECTIFICACION": "RECT_", "RECURSO": "RECU_"}[obj]


def person(p, top, obj, part, base, number, title_es, title_eu):
    """The twelve boxes of one person in three rows; the next free top."""
    pre = obj_prefix(obj) + part
    p.heading(top, number, p.t(title_es, title_eu))
    y = top + 460
    p.row1(y, [
        (9, base, "NIF" if p.lang != "E" else "IFZ", "T", "I", obj, pre + "NIF"),
        (40, base + 1, p.t("Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena"), "T",
         "I", obj, pre + "NOM"),
        (50, base + 11, p.t("Correo electrónico", "Helbide elektronikoa"), "T", "I", obj, pre + "EMAIL"),
    ])
    p.row1(y + ROW, [
        (40, base + 2, p.t("Domicilio fiscal", "Egoitza fiskala"), "T", "I", obj, pre + "VIA"),
        (5, base + 3, p.t("Nº", "Zk."), "T", "I", obj, pre + "NUM"),
        (2, base + 4, p.t("Esc.", "Esk."), "T", "I", obj, pre + "ESC"),
        (2, base + 5, p.t("Piso", "Sol."), "T", "I", obj, pre + "PISO"),
        (2, base + 6, p.t("Pta.", "Atea"), "T", "I", obj, pre + "PTA"),
        (5, base + 7, p.t("C. postal", "P. kodea"), "T", "I", obj, pre + "CPO"),
    ])
    p.row1(y + 2 * ROW, [
        (30, base + 8, p.t("Municipio", "Udalerria"), "T", "I", obj, pre + "MUN"),
        (30, base + 9, p.t("Provincia", "Probintzia"), "T", "I", obj, pre + "PRO"),
        (9, base + 10, p.t("Teléfono", "Telefonoa"), "T", "I", obj, pre + "TEL"),
    ])
    return y + 2 * ROW + BOX_H + 160


def signature(p, top, number, counter, obj):
    p.heading(top, number, p.t("FIRMA", "SINADURA"))
    y = top + 460
    p.box1(L, y, 60, counter, p.t("Lugar y fecha", "Tokia eta data"), "T", "I", obj, obj_prefix(obj) + "FIRMA_FEC")
    p.caption1(L + 20, y + ROW + 40, p.t("Firma", "Sinadura"))
    p.rect(L, y + ROW + 40, 5600, 1000)
    return y + ROW + 1040


# The draft mark's place: the picture scaled into it, above the one line of the notice.
DRAFT_W, DRAFT_H = 4800, 1600


def footer(p, note_es, note_eu):
    top = H - 420
    p.line(L, top, R, top, 10)
    p.text(L, top + 170, p.t(note_es, note_eu), 85)


def texts(p, top, number_a, number_d, obj, k_aleg, n_aleg, k_doc, n_doc, width):
    """The allegations and documentation listings of the reply and the rectification."""
    p.heading(top, number_a, p.t("ALEGACIONES", "ALEGAZIOAK"))
    y = p.listing(top + 360, n_aleg, width, k_aleg, obj, "", p.t("Alegaciones", "Alegazioak"))
    p.heading(y + 140, number_d, p.t("DOCUMENTACIÓN QUE SE ACOMPAÑA", "ERANSTEN DEN AGIRIA"))
    return p.listing(y + 500, n_doc, width, k_doc, obj, "", p.t("Documentación", "Agiria")) + 140


# ------------------------------------------------------------------------------- the pages

def header_data(p, top, obj, with_number):
    pre = obj_prefix(obj)
    title = ("DATOS DEL REQUERIMIENTO", "AGINDEIAREN DATUAK") if with_number else \
        ("DATOS DEL ESCRITO", "IDAZKIAREN DATUAK")
    p.heading(top, 1, p.t(*title))
    y = top + 460
    first = [(60, 2, p.t("Órgano", "Organoa"), "T", "I", obj, pre + "ORGANO")]
    if with_number:
        first.append((20, 3, p.t("Nº de requerimiento", "Agindeiaren zk."), "T", "I", obj, pre + "NUM_REQ"))
    p.row1(y, first)
    # The concept holds the longest one the program hands over (74 characters, in Basque).
    p.row1(y + ROW, [
        (CONCEPT, 4, p.t("Concepto impositivo", "Zerga kontzeptua"), "T", "I", obj, pre + "CONC_IMP"),
        (4, 5, p.t("Ejercicio", "Ekitaldia"), "N", "I", obj, pre + "EJERCICIO"),
        (30, 6, p.t("Período", "Aldia"), "T", "I", obj, pre + "PER_DES"),
    ], gap=CONCEPT_GAP)
    return y + ROW + BOX_H + 160


def letter(code, lang, obj, with_number, k_aleg, k_doc, description):
    """The page of the reply or the rectification."""
    p = Page(code, description, lang)
    header(p, obj)
    t = header_data(p, 1260, obj, with_number)
    taxpayer = ("CONTRIBUYENTE", "ZERGADUNA")
    t = person(p, t, obj, "CON_", 10, 2, *taxpayer)
    t = person(p, t, obj, "REP_", 30, 3, "REPRESENTANTE", "ORDEZKARIA")
    t = texts(p, t, 4, 5, obj, k_aleg, 17, k_doc, 6, 100)
    bottom = signature(p, t, 6, 60, obj)
    footer(p, "Las alegaciones y la documentación que no caben en este escrito siguen en hojas adicionales.",
           "Idazki honetan sartzen ez diren alegazioak eta agiriak orri gehigarrietan doaz.")
    # Beside the place and date and the signature's box.
    p.draft_place(R - DRAFT_W, bottom - DRAFT_H, DRAFT_W, DRAFT_H)
    return p


def appeal_first(code, lang):
    obj = "RECURSO"
    p = Page(code, "Recurso de reposición: hoja 1", lang)
    header(p, obj, p.t("Hoja 1 de 2", "1. orria, 2tik"))
    t = person(p, 1260, obj, "REC_", 10, 1, "RECURRENTE", "ERREKURTSOGILEA")
    # The appellant's bank account, a fourth row under its person.
    y = t + ROW - BOX_H - 160
    p.row1(y, [
        (4, 22, p.t("Entidad", "Erakundea"), "T", "I", obj, "RECU_REC_CODENT"),
        (4, 23, p.t("Sucursal", "Bulegoa"), "T", "I", obj, "RECU_REC_CODSUC"),
        (2, 24, p.t("D.C.", "K.D."), "T", "I", obj, "RECU_REC_DIGCON"),
        (10, 25, p.t("Número de cuenta", "Kontu-zenbakia"), "T", "I", obj, "RECU_REC_NUMCTA"),
    ])
    p.text(L + 5600, y + 200, p.t("Datos bancarios del recurrente", "Errekurtsogilearen banku datuak"), 85)
    t = person(p, y + BOX_H + 160, obj, "REP_", 30, 2, "REPRESENTANTE", "ORDEZKARIA")
    p.heading(t, 3, p.t("ACTO ADMINISTRATIVO QUE SE RECURRE", "ERREKURRITZEN DEN ADMINISTRAZIO-EGINTZA"))
    y = p.paragraph(L + 40, t + 400, p.t(
        "Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en los artículos 156 y "
        "siguientes de la Norma General Tributaria, mediante el presente escrito INTERPONE Recurso de Reposición "
        "contra el siguiente acto administrativo:",
        "Behean sinatzen duenak, bere datuak goian adierazi direlarik, eta Zergei buruzko Foru Arau Orokorraren 156. "
        "artikuluan eta hurrengoetan xedatutakoarekin bat, idazki honen bidez BERRAZTERTZEKO ERREKURTSOA AURKEZTEN "
        "DU administrazio-egintza honen aurka:"), 85, R - L - 80)
    kinds = [
        (50, "RECU_LIQ_ING_DEV", "Liquidación a ingresar o devolver", "Ordaintzeko edo itzultzeko likidazioa"),
        (51, "RECU_PROV_APRE", "Providencia de apremio", "Premiamendu-probidentzia"),
        (52, "RECU_EMBARGOS", "Embargos", "Enbargoak"),
        (53, "RECU_VALORACION", "Valoración", "Balorazioa"),
        (54, "RECU_COMPENSA", "Compensación", "Konpentsazioa"),
        (55, "RECU_SANCION", "Sanción", "Zehapena"),
        (56, "RECU_OTROS", "Otros", "Beste batzuk"),
    ]
    y += 60
    for i, (counter, prop, es, eu) in enumerate(kinds):
        col, r = (2, 0) if i == 6 else divmod(i, 3)
        p.mark1(L + 40 + col * 3700, y + r * 380, counter, p.t(es, eu), obj, prop)
    y += 3 * 380 + 120
    p.row1(y, [
        (60, 60, p.t("Órgano ante el que se presenta el acto", "Egintza aurkezten zaion organoa"), "T", "I", obj,
         "RECU_ORGANO"),
        (20, 61, p.t("Nº de liquidación/expediente", "Likidazio/espediente zk."), "T", "I", obj, "RECU_NUM_LIQ"),
    ])
    p.row1(y + ROW, [
        (CONCEPT, 62, p.t("Concepto impositivo", "Zerga kontzeptua"), "T", "I", obj, "RECU_CONC_IMP"),
        (4, 63, p.t("Ejercicio", "Ekitaldia"), "N", "I", obj, "RECU_EJERCICIO"),
        (30, 64, p.t("Período", "Aldia"), "T", "I", obj, "RECU_PER_DES"),
    ], gap=CONCEPT_GAP)
    p.row1(y + 2 * ROW, [
        (17, 65, p.t("Importe", "Zenbatekoa"), "T", "D", obj, "RECU_IMPORTE"),
    ])
    t = y + 2 * ROW + BOX_H + 160
    p.heading(t, 4, p.t("ALEGACIONES", "ALEGAZIOAK"))
    y = p.listing(t + 360, 14, 95, 103, obj, "", p.t("Alegaciones", "Alegazioak"))
    cap = p.t("Hojas adicionales de alegaciones", "Alegazioen orri gehigarriak")
    p.text(R - 760, y + 230, cap, 85, anchor="end")
    p.rect(R - 700, y + 60, 4 * CHAR + 2 * PAD_X, BOX_H)
    p.field(R - 700 + PAD_X, y + 60 + PAD_Y, 104, 4, "T", "D", "Hojas adicionales de alegaciones", False, obj,
            "RECU_HOJAS_ALEG")
    footer(p, "Continúa en la hoja 2.", "2. orrian jarraitzen du.")
    # Under the allegations' count of sheets.
    p.draft_place(L, y + 60 + BOX_H + 240, DRAFT_W, DRAFT_H)
    return p


def appeal_second(code, lang):
    obj = "RECURSO"
    p = Page(code, "Recurso de reposición: hoja 2", lang)
    header(p, obj, p.t("Hoja 2 de 2", "2. orria, 2tik"))
    p.row1(1300, [
        (9, 10, p.t("NIF del recurrente", "Errekurtsogilearen IFZ"), "T", "I", obj, "RECU_REC_NIF"),
        (40, 11, p.t("Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena"), "T", "I",
         obj, "RECU_REC_NOM"),
    ])
    t = 1300 + BOX_H + 200
    p.heading(t, 5, p.t("DOCUMENTACIÓN QUE SE ACOMPAÑA", "ERANSTEN DEN AGIRIA"))
    y = p.listing(t + 360, 16, 95, 111, obj, "", p.t("Documentación", "Agiria"))
    cap = p.t("Hojas adicionales de documentación", "Agiriaren orri gehigarriak")
    p.text(R - 760, y + 230, cap, 85, anchor="end")
    p.rect(R - 700, y + 60, 4 * CHAR + 2 * PAD_X, BOX_H)
    p.field(R - 700 + PAD_X, y + 60 + PAD_Y, 112, 4, "T", "D", "Hojas adicionales de documentación", False, obj,
            "RECU_HOJAS_DOC")
    t = y + BOX_H + 260
    p.heading(t, 6, p.t("SOLICITUD DE SUSPENSIÓN", "ETETEA ESKATZEA"))
    y = p.paragraph(L + 40, t + 400, p.t(
        "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, "
        "cumplimente la siguiente información correspondiente a la GARANTÍA que se aporta:",
        "Aurkaratzen den administrazio-egintzaren BETEARAZPENA ETETEA eskatzen baduzu, bete itzazu ematen den "
        "BERMEARI buruzko datu hauek:"), 85, R - L - 80)
    kinds = [
        (70, "RECU_DEPOSITO", "Depósito en dinero efectivo o valores públicos en la Tesorería.",
         "Eskudirutan edo balore publikotan egindako gordailua Diruzaintzan."),
        (71, "RECU_AVAL", "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de "
         "Garantía Recíproca.", "Kreditu-erakunde batek edo Elkarrekiko Berme Sozietate batek emandako abala edo "
         "fidantza solidarioa."),
        (72, "RECU_FIANZA", "Fianza personal y solidaria.", "Fidantza pertsonala eta solidarioa."),
        (73, "RECU_SEGURO", "Seguro de caución.", "Kauzio-asegurua."),
    ]
    y += 60
    for counter, prop, es, eu in kinds:
        n = p.mark1(L + 40, y, counter, p.t(es, eu), obj, prop, 85, R - L - 600)
        y += max(380, 200 + n * 110 + 80)
    y += 160
    p.row1(y, [(17, 74, p.t("Importe garantizado", "Bermatutako zenbatekoa"), "T", "D", obj, "RECU_IMP_GARAN")])
    y += BOX_H + 140
    p.rect(L, y, R - L, 260, stroke=8)
    p.text(L + 80, y + 175, p.t("NOTA: No olvide adjuntar el justificante de la garantía constituida.",
                                "OHARRA: Ez ahaztu eratutako bermearen egiaztagiria eranstea."), 85, bold=True)
    y = p.paragraph(L + 40, y + 420, p.t(
        "NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en el "
        "artículo 11.2 del Decreto por el que se regula el recurso de reposición previo al económico-administrativo",
        "EZ da bermerik eman beharko prozedura eteteko, ekonomia-administrazioko erreklamazioaren aurreko "
        "berraztertzeko errekurtsoa arautzen duen Dekretuaren 11.2 artikuluan zehaztutako kasuetan"), 80,
        R - L - 80, italic=True)
    t = y + 120
    y = signature(p, t, 7, 80, obj)
    cap = p.t("Hojas adicionales que se acompañan", "Eransten diren orri gehigarriak")
    bx = R - (4 * CHAR + 2 * PAD_X)
    p.text(bx - 60, t + 460 + ROW + 240, cap, 85, anchor="end")
    p.rect(bx, t + 460 + ROW + 40, 4 * CHAR + 2 * PAD_X, BOX_H)
    p.field(bx + PAD_X, t + 460 + ROW + 40 + PAD_Y, 113, 4, "T", "D", "Hojas adicionales que se acompañan", False,
            obj, "RECU_HOJAS_DOC_TOT")
    assert y < H - 420, (code, y)
    footer(p, "Este recurso se presenta ante el órgano que dictó el acto recurrido.",
           "Errekurtso hau errekurritutako egintza eman zuen organoaren aurrean aurkezten da.")
    # Under the signature.
    p.draft_place(L, y + 240, DRAFT_W, DRAFT_H)
    return p


def pages():
    return [
        letter("1", "C", "CONTESTACION", True, 58, 59, "Contestación a requerimiento"),
        letter("11", "E", "CONTESTACION", True, 58, 59, "Agindei erantzuna"),
        letter("2", "C", "RECTIFICACION", False, 26, 27, "Escrito de rectificación"),
        letter("12", "E", "RECTIFICACION", False, 26, 27, "Zuzentze idazkia"),
        appeal_first("3", "C"), appeal_first("13", "E"),
        appeal_second("4", "C"), appeal_second("14", "E"),
    ]


HEADING = [
    "# Print layout of the attached documents: one \"P\" line a page, then its \"C\" lines (\"@\" separates the fields).",
    "# Written by tools/forms/make_documents.py together with the page backgrounds in _WMF; edit that script.",
    "# P: code @ description @ background @ vital @ tag (BORRADOR:x,y,width,height: where a draft prints its mark)",
    "# C: page @ y @ x @ @ counter @ tag @ @ type @ alignment @ vital @ object @ property @ width @ description @ listing",
    "# Positions in twips from the printable page's top-left corner; widths in characters of Courier New 8.",
]


def main():
    check = "--check" in sys.argv
    files = {}
    lines = list(HEADING)
    for p in pages():
        for f in p.fields:
            assert f[2] > 0
        files[os.path.join(OUT, "_WMF", f"DA{p.code}.SVG")] = p.svg_text()
        lines += p.layout_lines()
    files[os.path.join(OUT, "DEF_IMP_DA.TXT")] = "\n".join(lines) + "\n"
    files[os.path.join(OUT, "_WMF", "BOR.BMP")] = forms.draft_bmp()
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
