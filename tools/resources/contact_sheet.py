"""Lays every resource out on one PNG (docs/resources.png): the window put
together from the artwork at its three sizes, then each image, filmstrip,
icon, font and the about text on its own."""

import argparse
import math
import os
import shutil
import subprocess
import tempfile

import artwork
import pngio
from svgkit import f, label, rect

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "resources")

SHEET_W = 1900


def image(name, x, y, w, h, extra=""):
    return '<image x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none" href="%s"%s/>' % (
        f(x), f(y), f(w), f(h), name, extra)


def frame(name, sw, sh, fy, fh, x, y, w, h, opacity=1.0, filt=""):
    """Part of a strip (source rows fy..fy+fh) stretched into (x, y, w, h)."""
    return ('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 %s %s %s" preserveAspectRatio="none" opacity="%s">'
            '<image width="%d" height="%d" href="%s"%s/></svg>'
            % (f(x), f(y), f(w), f(h), f(fy), f(sw), f(fh), f(opacity), sw, sh, name, filt))


def lamp_ring(cx, cy, radius, scale, start, end, count, lit):
    out = []
    step = (end - start) / (count - 1) if count > 1 else 0
    size = 81 * scale
    for i in range(count):
        a = math.radians(start + i * step)
        x = cx + radius * math.sin(a) - 40 * scale
        y = cy - radius * math.cos(a) - 40 * scale
        out.append(image("lampOffImage.png", x, y, size, size))
        level = lit(i)
        if level > 0:
            out.append('<g opacity="%s">%s</g>' % (f(level), image("lampOnImage.png", x, y, size, size)))
    return "".join(out)


def window():
    """The plug-in window at design size, with sample control values."""
    out = [image("editorBackgroundImage.png", 0, 0, 919, 493)]
    # Mode: big knob at value 0 (Free Run), marker turned to 305 degrees.
    k = 385 / 800
    out.append(image("bigKnobDarkImage.png", -20, 179, 385, 385))
    out.append(lamp_ring(172, 371, 180 * k, k, 305, 415, 3, lambda i: 1.0 if i == 0 else 0.0))
    out.append('<g transform="rotate(305 172.5 371.5)">%s</g>' % image("bigKnobMarkerImage.png", 75, 274, 194, 194))
    # Attack, decay, mix.
    for cx, cy, size, value, marks, lit in ((588, 369, 175, 0.12, 2, None), (803, 371, 175, 0.35, 2, None),
                                            (401, 300, 80, 0.75, 15, True)):
        k = size / 361
        x, y = cx - size // 2, cy - size // 2
        out.append(image("smallKnobDarkImage.png", x, y, size, size))
        angle = 225 + 270 * value
        out.append('<g transform="rotate(%s %s %s)">%s</g>'
                   % (f(angle), f(x + 180.5 * k), f(y + 180.5 * k), image("smallKnobIndicatorImage.png", x, y, size, size)))
        mark = (lambda i: 1.0 if 225 + i * 270 / 14 <= angle + 0.5 else 0.0) if lit else (lambda i: 0.0)
        out.append(lamp_ring(x + int(180.5 * k), y + int(180.5 * k), 112.5 * k, k, 225, 495, marks, mark))
    # Reset switch, off.
    out.append(horizontal_switch(365, 410, 70, 40, False, False))
    # Step buttons and the length bar (length 14, step 5 playing).
    pattern = [2, 0, 1, 0, 2, 0, 1, 3, 2, 0, 1, 0, 2, 1, 3, 1]
    for i, v in enumerate(pattern):
        out.append(frame("stepFilmstripImage.png", 46, 304, 76 * v, 76, 28 + 54 * i, 82, 49, 78))
    for i in range(16):
        x = 25 + int(865 / 32) + i * 865 / 16 - 20
        if i > 13:
            out.append(image("lampOffImage.png", x, 160, 40, 40))
        else:
            out.append(image("lampGreen.png" if i == 5 else "lampRed.png", x, 160, 40, 40))
    # Meters, MIDI light, options box, clear button.
    out.append(frame("meterFilmstripImage.png", 462, 1394, 34 * 31, 34, 529, 232, 322, 23))
    out.append(frame("meterFilmstripImage.png", 462, 1394, 34 * 27, 34, 529, 255, 322, 23))
    out.append(image("lampOffImage.png", 328, 210, 50, 50))
    out.append('<g opacity="0.8">%s</g>' % image("lampOnImage.png", 328, 210, 50, 50))
    out.append(rect(348, 375, 100, 25, fill="#1c1c1c", stroke="#000000", stroke_width="1"))
    out.append('<text x="398" y="392.5" font-family="Open Sans" font-size="15" fill="#ffffff" text-anchor="middle">Options</text>')
    out.append(image("pushButtonUpImage.png", 42 - 17, 48 - 17, 35, 35))
    return "".join(out)


def recoloured(source, target, hue_degrees):
    """The lamp as the widget code turns its hue (saturation and lightness kept)."""
    import colorsys
    with open(source, "rb") as f_in:
        w, h, n, rows = pngio.read(f_in.read())
    out = []
    for line in rows:
        new = bytearray(line)
        for i in range(0, len(line), 4):
            hh, ss, vv = colorsys.rgb_to_hsv(line[i] / 255, line[i + 1] / 255, line[i + 2] / 255)
            r, g, b = colorsys.hsv_to_rgb((hh + hue_degrees / 360.0) % 1.0, ss, vv)
            new[i:i + 3] = bytes((round(r * 255), round(g * 255), round(b * 255)))
        out.append(new)
    with open(target, "wb") as f_out:
        f_out.write(pngio.write(w, h, 4, out))


def horizontal_switch(x, y, w, h, on, alternate):
    s = h / 95
    cap, margin = 39 * s - 0.5, 7 * s
    middle = w - 2 * cap - margin
    prefix = "horizontalAlternate" if on and alternate else "horizontal"
    mid_w = 77 if on and alternate else 76
    hx = w - (80 * s + 7 * s) - 3 * s if on else -3 * s
    return (image(prefix + "TrackStartImage.png", x, y, 39 * s, h)
            + image(prefix + "TrackMiddleImage.png", x + cap, y, mid_w * middle / 76, h)
            + image(prefix + "TrackEndImage.png", x + w - cap - margin - 0.25, y, 39 * s, h)
            + image("switchHandleImage.png", x + hx, y + 2 * s, 95 * s, 95 * s))


def vertical_switch(x, y, w, h, on, alternate):
    s = w / 95
    cap, margin = 39 * s - 0.5, 7 * s
    middle = h - 2 * cap - margin
    prefix = "verticalAlternate" if on and alternate else "vertical"
    mid_h = 77 if on and alternate else 76
    hy = -2 * s if on else h - (80 * s + 7 * s) - 2 * s
    return (image(prefix + "TrackStartImage.png", x, y, w, 39 * s)
            + image(prefix + "TrackMiddleImage.png", x, y + cap, w, mid_h * middle / 76)
            + image(prefix + "TrackEndImage.png", x, y + h - cap - margin - 0.25, w, 39 * s)
            + image("switchHandleImage.png", x + 4 * s, y + hy, 95 * s, 95 * s))


def fader(x, y, w, h, value):
    s = h / 53
    cap_x = int(83 * s * 0.5 - 16 * s)
    cap_y = int(h // 2 - 16 * s * 0.5)
    right_x = int(w - 83 * s * 0.5)
    c = int(16 * s)
    return (image("faderLeftCapImage.png", x + cap_x, y + cap_y, c, c)
            + image("faderRightCapImage.png", x + right_x, y + cap_y, c, c)
            + image("faderTrackImage.png", x + int(16 * s + cap_x), y + cap_y,
                    int((right_x - cap_x) - math.floor(16 * s)), c)
            + image("faderThumbImage.png", x + int((w - 83 * s) * value), y, int(83 * s), int(53 * s)))


def knob_with_marks(kind, x, y, size, value, start, end, count, lamp_scale=1.0):
    design, centre, mark_radius, parts = {
        "small": (361, 180.5, 112.5, ["smallKnobLightImage.png"]),
        "metal": (370, 185, 145, ["metalKnobBackgroundImage.png"]),
    }[kind]
    k = size / design
    angle = start + (end - start) * value
    out = [image(p, x, y, size, size) for p in parts]
    turning = ["smallKnobIndicatorImage.png"] if kind == "small" else ["metalKnobBodyImage.png", "metalKnobPointerImage.png"]
    for p in turning:
        out.append('<g transform="rotate(%s %s %s)">%s</g>' % (f(angle), f(x + centre * k), f(y + centre * k),
                                                                 image(p, x, y, size, size)))
    step = (end - start) / (count - 1)
    out.append(lamp_ring(x + int(centre * k), y + int(centre * k), mark_radius * k, k * lamp_scale, start, end, count,
                         lambda i: 1.0 if start + i * step <= angle + 0.5 else 0.0))
    return "".join(out)


def checker(x, y, w, h):
    return rect(x, y, w, h, fill="url(#checker)")


SHEET_PATH = os.path.join(ROOT, "docs", "resources.png")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=SHEET_PATH)
    parser.add_argument("--window", type=float, help="only the window, at this scale")
    args = parser.parse_args()
    render(args.out, args.window)


def render(out_path, window_scale=None):
    """Writes the sheet (or only the window at window_scale) to out_path."""

    with tempfile.TemporaryDirectory() as work:
        for name in artwork.IMAGES:
            shutil.copy(os.path.join(RES, "images", name + ".png"), work)
        for icon in ("checkMarkIcon.svg", "crossIcon.svg"):
            shutil.copy(os.path.join(RES, "icons", icon), work)
        lamp = os.path.join(work, "lampOnImage.png")
        for name, hue in (("lampRed", -30), ("lampGreen", 100), ("lampPositive", 80), ("lampNegative", -25)):
            recoloured(lamp, os.path.join(work, name + ".png"), hue)

        body = []
        defs = ['<pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
                '<rect width="16" height="16" fill="#3a3c40"/><rect width="8" height="8" fill="#46484d"/>'
                '<rect x="8" y="8" width="8" height="8" fill="#46484d"/></pattern>',
                '<g id="window">%s</g>' % window()]
        for colour, fid in (("#0cca23", "green"), ("#de1919", "red")):
            defs.append('<filter id="%s"><feFlood flood-color="%s"/><feComposite in2="SourceAlpha" operator="in"/></filter>'
                        % (fid, colour))

        def title(x, y, text, size=15):
            body.append(label(x, y, text, size, weight=700, fill="#e8e9eb", anchor="start", spacing=0.5))

        def caption(x, y, text):
            body.append(label(x, y, text, 10.5, weight=600, fill="#a9adb3", anchor="start", spacing=0.2))

        title(24, 36, "quoravelGate resources: the window at scale 1.0, 0.666 and 0.5", 20)
        body.append('<use href="#window" transform="translate(24 54)"/>')
        body.append('<use href="#window" transform="translate(963 54) scale(0.666)"/>')
        body.append('<use href="#window" transform="translate(963 420) scale(0.5)" />')
        caption(963, 400, "0.666")
        caption(963, 682, "0.5")

        y = 720
        title(24, y, "Images (name, pixels) on a checkerboard")
        y += 16
        x = 24
        row_h = 0
        for name, (w, h, channels, _) in artwork.IMAGES.items():
            if name in ("editorBackgroundImage", "meterFilmstripImage"):
                continue
            scale = min(1.0, 200 / max(w, h))
            dw, dh = w * scale, h * scale
            text = "%s %dx%d%s" % (name, w, h, " RGB" if channels == 3 else "")
            cell_w = max(dw, len(text) * 6.1) + 18
            if x + cell_w > SHEET_W - 24:
                x = 24
                y += row_h + 34
                row_h = 0
            body.append(checker(x, y, dw, dh))
            body.append(image(name + ".png", x, y, dw, dh))
            caption(x, y + dh + 14, text)
            x += cell_w
            row_h = max(row_h, dh)
        y += row_h + 50

        title(24, y, "Put together as the widgets draw them: switches off and on, fader, knobs with their marks, recoloured lamps")
        y += 16
        body.append(horizontal_switch(24, y, 140, 80, False, True))
        body.append(horizontal_switch(184, y, 140, 80, True, True))
        body.append(horizontal_switch(344, y, 140, 80, True, False))
        body.append(vertical_switch(504, y, 60, 110, False, True))
        body.append(vertical_switch(584, y, 60, 110, True, True))
        body.append(fader(670, y + 10, 300, 53, 0.3))
        body.append(image("pushButtonUpImage.png", 990, y, 85, 85))
        body.append(image("pushButtonDownImage.png", 1085, y, 85, 85))
        body.append(knob_with_marks("small", 1190, y - 10, 175, 0.6, 225, 495, 15))
        body.append(knob_with_marks("metal", 1380, y - 10, 185, 0.35, 216, 504, 11, lamp_scale=0.5))
        for i, name in enumerate(("lampOnImage", "lampRed", "lampGreen", "lampPositive", "lampNegative")):
            body.append(image(name + ".png", 1590 + (i % 3) * 90, y - 10 + (i // 3) * 90, 81, 81))
        caption(24, y + 128, "reset switch off, on (light track), on (dark track)")
        caption(504, y + 128, "vertical switch")
        caption(670, y + 128, "fader at 0.3")
        caption(990, y + 128, "push button up, down")
        caption(1190, y + 176, "small knob, mix marks")
        caption(1380, y + 186, "metal knob")
        caption(1590, y + 186, "lamp: on, hue -30, +100, +80, -25")
        y += 230

        title(24, y, "meterFilmstripImage 462x1394: frames 0, 8, 16, 24, 32, 40")
        y += 12
        for i, k in enumerate((0, 8, 16, 24, 32, 40)):
            body.append(checker(24, y + i * 40, 462, 34))
            body.append(frame("meterFilmstripImage.png", 462, 1394, 34 * k, 34, 24, y + i * 40, 462, 34))
        # Icons, fonts and about text beside the meter frames.
        ix = 540
        title(ix, y - 12, "checkMarkIcon.svg, crossIcon.svg: white, then in the OK and Cancel colours")
        for i, icon in enumerate(("checkMarkIcon.svg", "crossIcon.svg")):
            body.append(rect(ix + i * 220, y, 200, 100, fill="#222222"))
            body.append('<image x="%d" y="%d" width="60" height="60" href="%s"/>' % (ix + i * 220 + 20, y + 20, icon))
            body.append('<image x="%d" y="%d" width="60" height="60" href="%s" filter="url(#%s)"/>'
                        % (ix + i * 220 + 110, y + 20, icon, "green" if i == 0 else "red"))
        fy = y + 140
        title(ix, fy, "Fonts (Open Sans, from Debian's fonts-open-sans)")
        for i, (weight, name) in enumerate(((400, "Regular"), (600, "Semibold"), (700, "Bold"), (800, "ExtraBold"))):
            body.append('<text x="%d" y="%d" font-family="Open Sans" font-weight="%d" font-size="18" fill="#e8e9eb">'
                        'OpenSans-%s.ttf %d: quoravelGate Options &#xc4;&#xe9;&#xf8;&#xdf; 0123456789</text>'
                        % (ix, fy + 30 + i * 28, weight, name, weight))
        ax = 1250
        title(ax, y - 12, "aboutTextTemplate (22 lines, CR LF)")
        with open(os.path.join(RES, "text", "aboutTextTemplate.txt"), encoding="utf-8", newline="") as about:
            lines = about.read().split("\r\n")
        body.append(rect(ax, y, 620, 22 * 14.5 + 16, fill="#222222"))
        for i, line in enumerate(lines):
            text = line.replace("&", "&amp;").replace("<", "&lt;")
            body.append('<text x="%d" y="%s" font-family="Open Sans" font-size="11" fill="#ffffff">%s</text>'
                        % (ax + 10, f(y + 18 + i * 14.5), text))
        y += max(6 * 40, 22 * 14.5 + 16) + 30

        height = int(y)
        if window_scale:
            body = ['<use href="#window" transform="scale(%s)"/>' % f(window_scale)]
            SHEET = (int(919 * window_scale), int(493 * window_scale))
        else:
            SHEET = (SHEET_W, height)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>%s</defs>'
               '<rect width="%d" height="%d" fill="#17181b"/>%s</svg>'
               % (SHEET[0], SHEET[1], "".join(defs), SHEET[0], SHEET[1], "".join(body)))
        source = os.path.join(work, "sheet.svg")
        with open(source, "w", encoding="utf-8") as out:
            out.write(svg)
        os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", out_path, source], check=True)


if __name__ == "__main__":
    main()
