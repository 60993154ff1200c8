"""Writing the model tools' JSON files: short lists and small objects kept on one line, so the
files read as the models are built."""
import json
import os


def dumps(data, indent=0):
    """JSON with short lists and small objects kept on one line."""
    pad = "  " * indent
    one = json.dumps(data, ensure_ascii=False)
    if len(one) <= 110 or not isinstance(data, (dict, list)):
        return one
    if isinstance(data, dict):
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [f"{pad}  {dumps(v, indent + 1)}" for v in data]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")
