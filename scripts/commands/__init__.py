# SPDX-License-Identifier: GPL-3.0-or-later
"""The parts of check_commands.py that find the commands our files call, one language to a
module, and the dpkg look-ups that tell which package installs each."""
