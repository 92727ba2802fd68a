"""Small builders for scene and template files: objects, components, interface rectangles.

Everything returns plain dicts in the scene-file form of platform/scene/SceneLoader.h, so the
level generator reads like the scene it writes.
"""

UI_LAYER = 5
PLAYER_LAYER = 8
BOT_LAYER = 9
OVERHEAD_LAYER = 10  # what floats over heads and spots: the painting camera leaves it out


def comp(type_name, **fields):
    """A component entry: its type and the fields the scene sets."""
    entry = {"type": type_name}
    entry.update(fields)
    return entry


def obj(name, components=None, children=None, **header):
    """A plain object. Header keys: tag, layer, active, position, rotation, scale."""
    o = {"name": name}
    o.update(header)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def place(template, name=None, components=None, overrides=None, children=None, **header):
    """A template placement: the template's root renamed, posed, its components' fields set."""
    o = {"template": template}
    if name is not None:
        o["name"] = name
    o.update(header)
    if components:
        o["components"] = components
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


def mesh(mesh_path, material, cast_shadows=True):
    """The two components that draw a mesh."""
    return [
        comp("MeshFilter", mesh=mesh_path),
        comp("MeshRenderer", material=material, castShadows=cast_shadows),
    ]


def click(target, component, method, argument=None):
    """One click listener of a button: a method registered by name on a component of `target`,
    given `argument` (true or false, a number or a string) when the method takes one."""
    listener = {"target": target, "component": component, "method": method}
    if argument is not None:
        listener["argument"] = argument
    return listener


# Interface ------------------------------------------------------------------------------------

# The banner ad's strip stands at the bottom centre of the screen: 320 x 50 banner points of 2.5
# canvas units each, 125 units high, and a margin. No control of a screen stands in it: controls
# at the bottom of the screen are placed `above_banner`, and windows are centred in the room above.
BANNER_ROOM = 135


WINDOW_MARGIN = 20  # between a window drawn smaller to fit (ShrinkToFit) and the room's edges


# In a landscape window the body being painted fills the screen's height, so the painting
# screen's words stand beside it, between the body and the bucket column: (anchor, size, pos).
PAINTING_SIDE = {
    "hint": ((1, 1), (520, 150), (-500, -330)),
    "meter": ((1, 1), (500, 64), (-500, -460)),
    "tutorial hint": ((1, 1), (520, 170), (-500, -600)),
}


def above_banner(y):
    """A height from the bottom of the screen, counted from the top of the banner's room."""
    return BANNER_ROOM + y


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    """A RectTransform pinned at `anchor` (or stretched to `anchor_max`)."""
    return comp(
        "RectTransform",
        anchorMin=list(anchor),
        anchorMax=list(anchor_max if anchor_max is not None else anchor),
        pivot=list(pivot),
        sizeDelta=list(size),
        anchoredPosition=list(pos),
    )


def landscape_rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), scale=1):
    """Where the object's rectangle stands instead while the window is wider than tall."""
    fields = rect(anchor, size, pos, pivot)
    fields["type"] = "LandscapeRect"
    fields["scale"] = [scale, scale]
    return fields


def full_rect():
    """A rectangle covering its parent."""
    return rect(anchor=(0, 0), anchor_max=(1, 1), size=(0, 0))


def ui(name, rect_component, components=None, children=None, active=True):
    """An interface object: layer 5, its rectangle first."""
    o = {"name": name, "layer": UI_LAYER}
    if not active:
        o["active"] = False
    o["components"] = [rect_component] + (components or [])
    if children:
        o["children"] = children
    return o


def image(sprite=None, color="#FFFFFF", raycast=True, **fields):
    entry = comp("Image", color=color, raycastTarget=raycast)
    if sprite is not None:
        entry["sprite"] = sprite
    entry.update(fields)
    return entry


SHADOW = "#1C1828D0"  # the ring round text drawn over the world, where the floor may be white


def text(value, size=48, color="#FFFFFF", align="middleCenter", bold=True, raycast=False, outline=None):
    entry = comp("Text", text=value, fontSize=size, color=color, alignment=align, bold=bold, raycastTarget=raycast)
    if outline:
        entry["outline"] = outline
    return entry


def label(name, value, rect_component, size=48, color="#FFFFFF", align="middleCenter", bold=True, active=True,
          components=None, outline=None):
    return ui(name, rect_component, [text(value, size, color, align, bold, outline=outline)] + (components or []),
              active=active)


def button(name, rect_component, caption, listeners, color="#3DDC84", sprite="textures/ui/panel.png",
           caption_size=56, active=True, components=None, children=None, on_press=None, on_release=None,
           refused=None):
    """A tinted button with a centred caption; `listeners` run on click, in order, `on_press` when
    the pointer goes down on it and `on_release` when that pointer goes up, wherever it is, and
    `refused` on a tap while it is not interactable."""
    kids = []
    if caption:
        kids.append(label("Label", caption, full_rect(), size=caption_size))
    kids += children or []
    events = {"onClick": listeners}
    if on_press:
        events["onPress"] = on_press
    if on_release:
        events["onRelease"] = on_release
    if refused:
        events["onRefused"] = refused
    return ui(
        name,
        rect_component,
        [image(sprite, color), comp("Button", **events)] + (components or []),
        kids,
        active=active,
    )
