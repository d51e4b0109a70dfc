[playlist]
NumberOfEntries=4
File1=http://one.example/a
File2=http://two.example/b
Title3=Third title
File3=http://three.example/c
Title4=Fourth title
File4=http://four.example/d
Version=2
