"""The asset generators' --check: the generator writes into a scratch folder instead, and every
file it wrote there is compared byte for byte with the one in the assets. A generated file edited
by hand, or a generator changed without being run again, fails the check (make test runs it)."""
import contextlib
import filecmp
import io
import os
import sys
import tempfile

CHECK_HELP = "write nothing; fail when a file differs from what would be written"


def write_or_check(out, generate, check):
    """Calls generate(folder) with the output folder `out`; with `check`, with a scratch folder
    whose files must then equal those at the same places under `out`. Returns the exit status."""
    if not check:
        generate(out)
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        with contextlib.redirect_stdout(io.StringIO()):  # the file-by-file report of a real run
            generate(scratch)
        made = sorted(os.path.relpath(os.path.join(folder, name), scratch)
                      for folder, _, names in os.walk(scratch) for name in names)
        stale = [m for m in made
                 if not os.path.isfile(os.path.join(out, m))
                 or not filecmp.cmp(os.path.join(scratch, m), os.path.join(out, m), shallow=False)]
    tool = os.path.basename(sys.argv[0])
    if not made:
        print(f"{tool}: wrote nothing to check", file=sys.stderr)
        return 1
    if stale:
        shown = [os.path.relpath(os.path.join(out, m)) for m in stale]
        print(f"{tool}: {len(stale)} of {len(made)} files differ from what it writes (run it again, "
              f"or change it instead of the file):\n  " + "\n  ".join(shown), file=sys.stderr)
        return 1
    return 0
