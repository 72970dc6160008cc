"""Writing generated files under data/, shared by the generators."""
import os


def sync(data, files, check):
    """Writes each file of `files` (path under `data` -> text) whose text differs, unless `check`;
    returns the paths that differ, in order."""
    changed = []
    for rel, text in sorted(files.items()):
        full = os.path.join(data, rel)
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            changed.append(rel)
            if not check:
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8", newline="") as f:
                    f.write(text)
    return changed
